#pragma once

#include "liveprotocol/liveprotocol.h"

#include <QProcess>

#include <functional>
#include <optional>
#include <string>
#include <vector>

/// One line mlsim --interactive wrote, as it came and as the live protocol
/// reads it.
struct LiveLine {
    std::string text;
    LiveProtocol::Report report;

    /// The report's content when it is of this kind, else null.
    template <typename Kind> const Kind* As() const { return std::get_if<Kind>(&report.what); }
};

/// mlsim running live as a process: commands go to its standard input,
/// and its lines are read as they come, each through the designer's own
/// reader. A line that reader refuses fails the test.
class LiveMlsim {
public:
    ~LiveMlsim();
    /// Starts mlsim --interactive with these further arguments.
    bool Start(const std::vector<std::string>& arguments);
    /// Sends a command as the designer does.
    void Send(const LiveProtocol::Command& command);
    /// Sends a line as someone typing at mlsim would.
    void SendLine(const std::string& line);
    /// Reads lines until one satisfies the test, for up to 30 s of wall
    /// time (a guard against a hang, not a speed limit); false if none did.
    /// Lines read on the way are kept in Seen().
    bool WaitFor(const std::function<bool(const LiveLine&)>& test, LiveLine* found = nullptr);
    /// Waits for the first report of a kind; false if none came.
    template <typename Kind> bool WaitFor(Kind* found = nullptr)
    {
        LiveLine line;
        if (!WaitFor([](const LiveLine& seen) { return seen.As<Kind>() != nullptr; }, &line))
            return false;
        if (found)
            *found = *line.As<Kind>();
        return true;
    }
    /// Waits for the next heartbeat: a time line, or a behind line when the
    /// host cannot keep up, which mlsim sends in its place.
    bool WaitForHeartbeat()
    {
        return WaitFor([](const LiveLine& line) {
            return line.As<LiveProtocol::Heartbeat>() != nullptr || line.As<LiveProtocol::Behind>() != nullptr;
        });
    }
    /// Reads on until simulated time, the firmware's, has moved on by ms
    /// past the last line read: a hand's pause between presses. The next
    /// command then arrives after a press still under way has ended, however
    /// far the host lets the simulation fall behind the wall clock.
    bool Pause(double ms);
    /// Waits for this very report, whenever it comes.
    template <typename Kind> bool WaitForReport(const Kind& report)
    {
        return WaitFor([&](const LiveLine& line) { return line.As<Kind>() && *line.As<Kind>() == report; });
    }
    /// Waits for row `row` of the display to show `text` (UTF-8, a code
    /// without a character of its own as \xHH), padded, unless it shows it
    /// already.
    bool WaitForRow(int row, const std::string& text);
    /// The screen or menu shown after the lines read so far.
    std::optional<long long> Object() const;
    /// What row `row` of the display shows after the lines read so far.
    std::string Row(int row) const;
    /// Closes standard input and waits for the exit; its status, or -1.
    int Finish();
    const std::vector<LiveLine>& Seen() const { return m_seen; }
    std::string SeenText() const;
    QProcess& Process() { return m_process; }

private:
    /// Takes in the lines that have come, without waiting for more.
    void ReadAvailable();

    QProcess m_process;
    std::vector<LiveLine> m_seen;
    size_t m_next = 0;
};
