#pragma once

#include "avrsim.h"
#include "boardwiring.h"
#include "elfsymbols.h"
#include "quadrature.h"

#include "liveprotocol/liveprotocol.h"

#include <array>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

/// A board run live: commands (press a button, turn the encoder, set a
/// voltage) change its inputs at the simulated time they arrive, and every
/// change the program makes that a maker would see (a display row, the
/// backlight, an output pin, serial output, the shown screen or menu) goes
/// out as one line as soon as the stretch of time it happened in has run.
/// The lines are the live protocol's (liveprotocol.h), which `mlsim --help`
/// documents for whoever types them.
/// The session knows nothing of wall-clock time: RunUntil is told how far
/// to go.
class CLiveSession {
public:
    /// Attaches the display and rests every wired input, as the script
    /// runner does. current is where the program keeps its shown object,
    /// none when its ELF does not say.
    CLiveSession(CAvrSim& sim, const CBoardWiring& wiring, std::optional<CDataSymbol> current, std::ostream& out);

    /// Reports the board and its starting state: the ready line, then every
    /// display row as it is at power-on.
    void Start();
    /// Acts on one command line; false for "quit". A line it cannot read,
    /// or that asks for what the board lacks, gets an error report and
    /// changes nothing.
    bool Command(const std::string& line);
    /// Runs the program up to a simulated time, in stretches short enough
    /// that what it shows goes out promptly; false once it stopped or
    /// crashed (after the stopped line).
    bool RunUntil(double ms);
    /// Reports that time passed (the heartbeat) and, when simulated time
    /// fell behind the wall clock by lagMs, how far.
    void Heartbeat(double lagMs, bool behind);

    double NowMs() const { return m_sim.NowMs(); }
    /// Sends the lines written so far, such as a command's error.
    void Flush();

private:
    /// A contact or button level to set once simulated time reaches atMs.
    struct PendingLevel {
        int pin;
        bool high;
    };

    /// Acts on a command read; false for quit.
    bool Act(const LiveProtocol::Command& command, const std::string& line);
    void Down(Trigger trigger);
    void Up(Trigger trigger);
    /// Queues an encoder turn after whatever turn is still under way.
    void QueueDetents(int detents);
    void Schedule(double atMs, int pin, bool high);
    void ApplyDue();
    /// Compares what the program shows with what was last reported and
    /// writes a line for each change.
    void ReportChanges(bool everything);
    /// Writes a report, stamped with the simulated time.
    void Send(LiveProtocol::Report::What what);

    CAvrSim& m_sim;
    CBoardWiring m_wiring;
    std::optional<CDataSymbol> m_current;
    std::ostream& m_out;
    CHd44780& m_lcd;
    CQuadratureEncoder m_encoder;
    std::multimap<double, PendingLevel> m_pending;
    /// When the last queued encoder contact change happens.
    double m_encoderBusyUntil = 0;
    /// When what changed was last compared and reported.
    double m_reportedAt = 0;

    // What was reported last.
    std::vector<std::string> m_rows;
    /// The user-defined characters' dot rows, 8 bytes each.
    std::array<std::string, 8> m_userCharacters;
    bool m_backlight = false;
    bool m_displayOn = false;
    std::vector<std::optional<PinDrive>> m_drives;
    size_t m_serialSent = 0;
    uint16_t m_analogRead = 0;
    std::optional<long long> m_object;
};
