#pragma once

#include <QProcess>

#include <functional>
#include <string>
#include <vector>

/// One line mlsim --interactive wrote: KIND MS REST.
struct LiveLine {
    std::string kind;
    double ms = 0;
    std::string rest;
    /// For an lcd line: its row and the quoted text as dump shows it,
    /// without the quotes.
    int row = -1;
    std::string shown;
};

LiveLine ParseLiveLine(const std::string& text);

/// mlsim running live as a process: commands go to its standard input,
/// and its lines are read as they come.
class LiveMlsim {
public:
    ~LiveMlsim();
    /// Starts mlsim --interactive with these further arguments.
    bool Start(const std::vector<std::string>& arguments);
    void Send(const std::string& command);
    /// Reads lines until one satisfies the test, for up to 30 s of wall
    /// time (a guard against a hang, not a speed limit); false if none did.
    /// Lines read on the way are kept in Seen().
    bool WaitFor(const std::function<bool(const LiveLine&)>& test, LiveLine* found = nullptr);
    /// Waits for row `row` of the display to show `text`, padded, unless
    /// it shows it already.
    bool WaitForRow(int row, const std::string& text);
    /// The rest of the last line of a kind read so far ("" for none).
    std::string Latest(const std::string& kind) const;
    /// What row `row` of the display shows after the lines read so far.
    std::string Row(int row) const;
    /// Closes standard input and waits for the exit; its status, or -1.
    int Finish();
    const std::vector<LiveLine>& Seen() const { return m_seen; }
    std::string SeenText() const;
    QProcess& Process() { return m_process; }

private:
    QProcess m_process;
    std::vector<LiveLine> m_seen;
    size_t m_next = 0;
};
