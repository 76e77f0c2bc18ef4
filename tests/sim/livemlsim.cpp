/*
 * Runs mlsim as a live child process for tests. Start launches it, and Send and SendLine write
 * lines to its standard input. ReadAvailable parses each complete output line into m_seen, and
 * fails the test on any line the protocol reader rejects. WaitFor scans m_seen from the cursor
 * m_next, so each line is examined by at most one wait, while Row and Object look back over every
 * line read. Pause and WaitForRow are built on WaitFor, and Finish closes input so the process can
 * exit.
 */
#include "livemlsim.h"

#include "liveprotocol/displaytext.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

LiveMlsim::~LiveMlsim()
{
    // A process still running is killed, with up to 5 s allowed for it to end.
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

void LiveMlsim::Send(const LiveProtocol::Command& command)
{
    SendLine(LiveProtocol::FormatCommand(command));
}

void LiveMlsim::SendLine(const std::string& line)
{
    const std::string text = line + "\n";
    m_process.write(text.data(), qint64(text.size()));
    m_process.waitForBytesWritten(1000);
}

void LiveMlsim::ReadAvailable()
{
    while (m_process.canReadLine()) {
        std::string text = m_process.readLine().toStdString();
        // Strips any trailing newline and carriage return, so the parsed and stored text is the
        // bare line whatever line ending arrives.
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
            text.pop_back();
        const std::optional<LiveProtocol::Report> report = LiveProtocol::ParseReport(text);
        if (report)
            m_seen.push_back({ text, *report });
        else
            ADD_FAILURE() << "mlsim wrote a line the live protocol does not read: " << text;
    }
}

bool LiveMlsim::WaitFor(const std::function<bool(const LiveLine&)>& test, LiveLine* found)
{
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        ReadAvailable();
        // m_next only moves forward, so a line that matched or was passed over is never tested
        // again by a later wait.
        for (; m_next < m_seen.size(); ++m_next) {
            if (test(m_seen[m_next])) {
                if (found)
                    *found = m_seen[m_next];
                // Steps past the match so the next wait begins after it.
                ++m_next;
                return true;
            }
        }
        // Gives up after 30 s or once mlsim has exited, but only after the lines already read were
        // tested, so a last report before exit still counts.
        if (timer.elapsed() > 30000 || m_process.state() == QProcess::NotRunning)
            return false;
        // Blocks at most 200 ms, so the time limit and process state are checked again even when
        // nothing arrives.
        m_process.waitForReadyRead(200);
    }
}

bool LiveMlsim::WaitForRow(int row, const std::string& text)
{
    const auto shows = [&](const std::string& shown) {
        // True when shown starts with text and has only spaces after it: text "Temp" matches "Temp
        // " but not "Temp 1".
        return shown.compare(0, text.size(), text) == 0 && shown.find_first_not_of(' ', text.size()) == std::string::npos;
    };
    // The row may already show it: changes read together come in no
    // particular order.
    if (shows(Row(row)))
        return true;
    return WaitFor([&](const LiveLine& line) {
        const auto* lcd = line.As<LiveProtocol::LcdRow>();
        return lcd && lcd->row == row && shows(LiveProtocol::ShownText(lcd->codes));
    });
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
        text += line.text + "\n";
    return text;
}

std::string LiveMlsim::Row(int row) const
{
    // Searches from the newest line back so the latest update of the row wins; empty if the row
    // was never reported.
    for (auto line = m_seen.rbegin(); line != m_seen.rend(); ++line) {
        if (const auto* lcd = line->As<LiveProtocol::LcdRow>(); lcd && lcd->row == row)
            return LiveProtocol::ShownText(lcd->codes);
    }
    return {};
}

bool LiveMlsim::Pause(double ms)
{
    ReadAvailable();
    // Counts from the simulated time of the last line read, or 0 before any: last line at 1200 ms
    // and ms 300 waits for a line at 1500 ms or later.
    const double until = (m_seen.empty() ? 0 : m_seen.back().report.ms) + ms;
    return WaitFor([until](const LiveLine& line) { return line.report.ms >= until; });
}

std::optional<long long> LiveMlsim::Object() const
{
    for (auto line = m_seen.rbegin(); line != m_seen.rend(); ++line) {
        if (const auto* object = line->As<LiveProtocol::ObjectShown>())
            return object->id;
    }
    return std::nullopt;
}
