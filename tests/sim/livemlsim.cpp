#include "livemlsim.h"

#include <QElapsedTimer>

#include <sstream>

LiveLine ParseLiveLine(const std::string& text)
{
    LiveLine line;
    std::istringstream in(text);
    in >> line.kind >> line.ms;
    std::getline(in >> std::ws, line.rest);
    if (line.kind == "lcd") {
        std::istringstream rest(line.rest);
        std::string hex;
        rest >> line.row >> hex;
        const size_t open = line.rest.find('"');
        const size_t close = line.rest.rfind('"');
        if (open != std::string::npos && close > open)
            line.shown = line.rest.substr(open + 1, close - open - 1);
    }
    return line;
}

LiveMlsim::~LiveMlsim()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

bool LiveMlsim::Start(const std::vector<std::string>& arguments)
{
    QStringList list { QStringLiteral("--interactive") };
    for (const std::string& argument : arguments)
        list << QString::fromStdString(argument);
    m_process.start(QString::fromLatin1(MLSIM_PATH), list);
    return m_process.waitForStarted(10000);
}

void LiveMlsim::Send(const std::string& command)
{
    const std::string line = command + "\n";
    m_process.write(line.data(), qint64(line.size()));
    m_process.waitForBytesWritten(1000);
}

bool LiveMlsim::WaitFor(const std::function<bool(const LiveLine&)>& test, LiveLine* found)
{
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        while (m_process.canReadLine()) {
            std::string text = m_process.readLine().toStdString();
            while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
                text.pop_back();
            m_seen.push_back(ParseLiveLine(text));
        }
        for (; m_next < m_seen.size(); ++m_next) {
            if (test(m_seen[m_next])) {
                if (found)
                    *found = m_seen[m_next];
                ++m_next;
                return true;
            }
        }
        if (timer.elapsed() > 30000 || m_process.state() == QProcess::NotRunning)
            return false;
        m_process.waitForReadyRead(200);
    }
}

bool LiveMlsim::WaitForRow(int row, const std::string& text)
{
    const auto shows = [&](const std::string& shown) {
        return shown.compare(0, text.size(), text) == 0 && shown.find_first_not_of(' ', text.size()) == std::string::npos;
    };
    // The row may already show it: changes read together come in no
    // particular order.
    if (shows(Row(row)))
        return true;
    return WaitFor([&](const LiveLine& line) { return line.kind == "lcd" && line.row == row && shows(line.shown); });
}

int LiveMlsim::Finish()
{
    m_process.closeWriteChannel();
    if (!m_process.waitForFinished(20000) || m_process.exitStatus() != QProcess::NormalExit)
        return -1;
    return m_process.exitCode();
}

std::string LiveMlsim::SeenText() const
{
    std::string text;
    for (const LiveLine& line : m_seen)
        text += line.kind + " " + std::to_string(line.ms) + " " + line.rest + "\n";
    return text;
}

std::string LiveMlsim::Row(int row) const
{
    for (auto line = m_seen.rbegin(); line != m_seen.rend(); ++line) {
        if (line->kind == "lcd" && line->row == row)
            return line->shown;
    }
    return {};
}

std::string LiveMlsim::Latest(const std::string& kind) const
{
    for (auto line = m_seen.rbegin(); line != m_seen.rend(); ++line) {
        if (line->kind == kind)
            return line->rest;
    }
    return {};
}
