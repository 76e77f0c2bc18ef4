/*
 * Turns command lines into input changes on the simulated board and reports what the program
 * shows. Command parses a line and Act dispatches on the command's type, refusing whatever the
 * wiring lacks. Button releases and encoder contacts that must happen later go into m_pending,
 * keyed by simulated time; RunUntil applies them with ApplyDue and never runs past one.
 * ReportChanges compares the display, user characters, backlight, pins, analog reads, serial
 * output and the shown object with the copies kept from the last report, and sends a line for each
 * difference. Start comes first: it sends the ready line and a full report.
 */
#include "livesession.h"

#include "scriptrunner.h"

#include <cstdlib>

namespace {

/// Longest stretch run before what changed is reported: well under the
/// frame a maker could notice.
const double kReportEveryMs = 2;
// The smallest stretch RunUntil runs. A pending level due sooner still gets this much, so each
// pass of its loop moves the clock.
const double kShortestRunMs = 0.001;

} // namespace

CLiveSession::CLiveSession(
    CAvrSim& sim, const CBoardWiring& wiring, std::optional<CDataSymbol> current, std::ostream& out)
    : m_sim(sim)
    , m_wiring(wiring)
    , m_current(current)
    , m_out(out)
    , m_lcd(sim.AttachLcd(wiring.lcdAddress, wiring.columns, wiring.rows))
    , m_encoder(wiring.encoderHalfStep)
    , m_drives(size_t(kMaxArduinoPin) + 1)
{
    // Negative entries are triggers without a pin of their own, such as those served by the
    // encoder, and are skipped.
    for (const int pin : wiring.buttonPins) {
        if (pin >= 0)
            m_sim.Release(pin);
    }
    for (const int pin : wiring.userButtonPins)
        m_sim.Release(pin);
    if (wiring.hasEncoder) {
        m_sim.Release(kEncoderPinA);
        m_sim.Release(kEncoderPinB);
    }
    // The drives now form the baseline, so a later report sends only the pins that changed.
    for (int pin = 0; pin <= kMaxArduinoPin; ++pin)
        m_drives[size_t(pin)] = m_sim.Drive(pin);
    // The baseline is all-zero dot rows, the CGRAM that the display's power cycle leaves.
    m_userCharacters.fill(std::string(8, '\0'));
}

void CLiveSession::Start()
{
    LiveProtocol::Ready ready;
    ready.columns = m_wiring.columns;
    ready.rows = m_wiring.rows;
    // Only the triggers the wiring has are announced, in kTriggers order.
    for (const Trigger trigger : LiveProtocol::kTriggers) {
        if (m_wiring.Wired(trigger))
            ready.triggers.push_back(trigger);
    }
    ready.encoder = m_wiring.hasEncoder;
    ready.object = m_current.has_value();
    Send(ready);
    ReportChanges(true);
}

bool CLiveSession::Command(const std::string& line)
{
    const LiveProtocol::ParsedCommand parsed = LiveProtocol::ParseCommand(line);
    if (!parsed.error.empty()) {
        Send(LiveProtocol::CommandError { parsed.error + ": " + line });
        return true;
    }
    // A line that parses without error but yields no command is accepted and does nothing.
    // Otherwise Act decides, and it returns false only for quit.
    return !parsed.command || Act(*parsed.command, line);
}

bool CLiveSession::Act(const LiveProtocol::Command& command, const std::string& line)
{
    using LiveProtocol::ButtonMove;
    // What the board lacks is refused here; the parser knows no board.
    const auto refuse = [&](const std::string& why) {
        Send(LiveProtocol::CommandError { why + ": " + line });
        return true;
    };
    // One visitor is built from a lambda per command type, and std::visit picks the one that
    // matches. Refusals return true, so a bad request never ends the session.
    const LiveProtocol::Overloaded act {
        [&](const LiveProtocol::TriggerButton& button) {
            if (!m_wiring.Wired(button.trigger))
                return refuse(std::string("the firmware has no button or encoder for ")
                    + LiveProtocol::TriggerName(button.trigger));
            if (button.move == ButtonMove::Up) {
                Up(button.trigger);
            } else {
                Down(button.trigger);
                // A press is Down now plus a release after kPressHoldMs. A trigger served by the
                // encoder has pin -1 and only queues a detent, which needs no release.
                const int pin = m_wiring.ButtonPin(button.trigger);
                if (button.move == ButtonMove::Press && pin >= 0)
                    Schedule(m_sim.NowMs() + StepTiming::kPressHoldMs, pin, true);
            }
            return true;
        },
        [&](const LiveProtocol::PinButton& button) {
            if (!m_wiring.HasPushButton(button.pin))
                return refuse("the firmware has no push button on pin " + std::to_string(button.pin));
            if (button.move == ButtonMove::Up) {
                m_sim.Release(button.pin);
            } else {
                m_sim.Press(button.pin);
                if (button.move == ButtonMove::Press)
                    Schedule(m_sim.NowMs() + StepTiming::kPressHoldMs, button.pin, true);
            }
            return true;
        },
        [&](const LiveProtocol::Turn& turn) {
            if (!m_wiring.hasEncoder)
                return refuse("the firmware has no rotary encoder");
            QueueDetents(turn.detents);
            return true;
        },
        [&](const LiveProtocol::SetAnalog& analog) {
            // When the input cannot be set, CheckPinFor supplies the reason for the error line.
            if (!m_sim.SetAnalogInput(analog.input, analog.millivolts))
                return refuse(CheckPinFor(PinName { true, analog.input }, m_sim.Controller()));
            return true;
        },
        [&](const LiveProtocol::Dump&) {
            ReportChanges(true);
            return true;
        },
        [](const LiveProtocol::Quit&) { return false; },
        // Buttons held and a turn under way go on: the maker's hand does
        // not stop with the power.
        [&](const LiveProtocol::PowerCycle&) {
            m_sim.PowerCycle();
            return true;
        },
        // The program sees it only at its next start, as on a board.
        [&](const LiveProtocol::EraseEeprom&) {
            m_sim.SetEeprom({});
            return true;
        },
    };
    return std::visit(act, command);
}

void CLiveSession::Flush()
{
    m_out.flush();
}

void CLiveSession::Down(Trigger trigger)
{
    const int pin = m_wiring.ButtonPin(trigger);
    if (pin >= 0) {
        m_sim.Press(pin);
        return;
    }
    // NEXT or PREV through the encoder: one detent the firmware takes as
    // that trigger.
    const bool clockwise = (trigger == Trigger::Next) != m_wiring.encoderReverse;
    QueueDetents(clockwise ? 1 : -1);
}

void CLiveSession::Up(Trigger trigger)
{
    const int pin = m_wiring.ButtonPin(trigger);
    if (pin >= 0) {
        // A release still queued by press comes too late to matter.
        m_sim.Release(pin);
    }
}

void CLiveSession::QueueDetents(int detents)
{
    // The turn starts at the later of now and the end of any queued turn, so two turns never
    // interleave their contacts. A detent of n states takes (n + 4) times kContactChangeMs.
    // Contact A follows bit 1 of each state and B follows bit 0.
    double at = std::max(m_sim.NowMs(), m_encoderBusyUntil);
    for (int i = 0; i < std::abs(detents); ++i) {
        for (const int state : m_encoder.Detent(detents > 0)) {
            at += StepTiming::kContactChangeMs;
            Schedule(at, kEncoderPinA, (state & 2) != 0);
            Schedule(at, kEncoderPinB, (state & 1) != 0);
        }
        // The runtime needs a moment in the detent before the next one.
        at += StepTiming::kContactChangeMs * 4;
    }
    m_encoderBusyUntil = at;
}

void CLiveSession::Schedule(double atMs, int pin, bool high)
{
    // A multimap keeps both levels when A and B share a time, and equal times stay in the order
    // they were scheduled.
    m_pending.emplace(atMs, PendingLevel { pin, high });
}

void CLiveSession::ApplyDue()
{
    const double now = m_sim.NowMs();
    // Applies every level due at or before now, earliest first, each exactly once.
    while (!m_pending.empty() && m_pending.begin()->first <= now) {
        m_sim.SetPin(m_pending.begin()->second.pin, m_pending.begin()->second.high);
        m_pending.erase(m_pending.begin());
    }
}

bool CLiveSession::RunUntil(double ms)
{
    // Below a few cycles RunFor would not move the clock at all.
    while (ms - m_sim.NowMs() >= kShortestRunMs) {
        ApplyDue();
        // The stretch ends at ms, at the report interval, or at the next pending level, whichever
        // is first, but at least kShortestRunMs ahead. For example, with now 10, ms 15 and a level
        // pending at 10.5, next is min(15, 12, 10.5) = 10.5.
        double next = std::min(ms, m_sim.NowMs() + kReportEveryMs);
        if (!m_pending.empty())
            next = std::min(next, std::max(m_pending.begin()->first, m_sim.NowMs() + kShortestRunMs));
        const bool running = m_sim.RunFor(next - m_sim.NowMs());
        // A redraw sends a character every few dozen microseconds; reported
        // together, it costs the reader one line per row, not per cell.
        if (!running || m_sim.NowMs() - m_reportedAt >= kReportEveryMs) {
            ReportChanges(false);
            m_reportedAt = m_sim.NowMs();
        }
        if (!running) {
            Send(LiveProtocol::Stopped { "the program stopped or crashed" });
            return false;
        }
    }
    // Applies levels that fell due during the last stretch, so they are in place before the next
    // call.
    ApplyDue();
    return true;
}

void CLiveSession::Heartbeat(double lagMs, bool behind)
{
    if (behind)
        Send(LiveProtocol::Behind { lagMs });
    else
        Send(LiveProtocol::Heartbeat {});
    // Flushes even when nothing else was written, so the heartbeat reaches the reader at once.
    m_out.flush();
}

void CLiveSession::ReportChanges(bool everything)
{
    const std::vector<std::string> rows = m_lcd.Rows();
    for (size_t row = 0; row < rows.size(); ++row) {
        // The first call finds m_rows empty, and a change in row count likewise sends every row.
        if (everything || m_rows.size() != rows.size() || m_rows[row] != rows[row])
            Send(LiveProtocol::LcdRow { int(row), rows[row] });
    }
    m_rows = rows;
    for (int code = 0; code < 8; ++code) {
        // Defined characters only: a blank CGRAM is what power-on left.
        const std::string dots = m_lcd.UserCharacter(code);
        // A full report skips all-zero characters, but a character changed back to zeros is still
        // sent.
        if (dots != m_userCharacters[size_t(code)] || (everything && dots != std::string(8, '\0')))
            Send(LiveProtocol::UserCharacter { code, dots });
        m_userCharacters[size_t(code)] = dots;
    }
    if (everything || m_lcd.Backlight() != m_backlight)
        Send(LiveProtocol::Backlight { m_lcd.Backlight() });
    m_backlight = m_lcd.Backlight();
    if (everything || m_lcd.DisplayOn() != m_displayOn)
        Send(LiveProtocol::DisplayOn { m_lcd.DisplayOn() });
    m_displayOn = m_lcd.DisplayOn();

    for (int pin = 0; pin <= kMaxArduinoPin; ++pin) {
        const std::optional<PinDrive> drive = m_sim.Drive(pin);
        // Pins with no drive are recorded but never reported. A full report leaves out plain
        // inputs.
        if (drive && (drive != m_drives[size_t(pin)] || (everything && *drive != PinDrive::Input)))
            Send(LiveProtocol::PinDriven { pin, *drive });
        m_drives[size_t(pin)] = drive;
    }

    const uint16_t analogRead = m_sim.AnalogInputsRead();
    // Each set bit is an analog input that has been read. Only newly read inputs are reported,
    // except on a full report.
    for (int input = 0; input < 16; ++input) {
        const bool now = (analogRead >> input) & 1;
        if (now && (everything || !((m_analogRead >> input) & 1)))
            Send(LiveProtocol::AnalogRead { input });
    }
    m_analogRead = analogRead;

    const std::string& serial = m_sim.SerialOutput();
    // m_serialSent counts the bytes already sent, so only the new tail goes out.
    if (serial.size() > m_serialSent) {
        Send(LiveProtocol::SerialOutput { serial.substr(m_serialSent) });
        m_serialSent = serial.size();
    }

    if (m_current) {
        // Little-endian and signed, as the runtime's ML_ObjectId is.
        unsigned long long raw = 0;
        // Bytes are read from the highest address down, so the first byte ends up lowest. For
        // example, size 2 with bytes FE FF gives raw 0xFFFE. Bit 15 is set, so the value is 65534
        // - 65536 = -2.
        for (int i = m_current->size - 1; i >= 0; --i)
            raw = raw << 8 | m_sim.DataByte(static_cast<uint16_t>(m_current->address + i));
        const int bits = m_current->size * 8;
        long long value = static_cast<long long>(raw);
        if (bits < 64 && (raw >> (bits - 1)) & 1)
            value -= static_cast<long long>(1ULL << bits);
        if (everything || m_object != value)
            Send(LiveProtocol::ObjectShown { value });
        m_object = value;
    }
    m_out.flush();
}

void CLiveSession::Send(LiveProtocol::Report::What what)
{
    // Each report is one line, stamped with the simulated time at which it is sent.
    m_out << LiveProtocol::FormatReport({ m_sim.NowMs(), std::move(what) }) << "\n";
}
