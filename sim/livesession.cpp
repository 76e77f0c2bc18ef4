#include "livesession.h"

#include "displaytext.h"
#include "script.h"
#include "scriptrunner.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace {

/// Longest stretch run before what changed is reported: well under the
/// frame a maker could notice.
const double kReportEveryMs = 2;
const double kShortestRunMs = 0.001;

std::string Milliseconds(double ms)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", ms);
    return text;
}

std::string Hex(const std::string& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        hex += digits[byte >> 4];
        hex += digits[byte & 15];
    }
    return hex;
}

const char* DriveWord(PinDrive drive)
{
    switch (drive) {
    case PinDrive::OutputHigh: return "HIGH";
    case PinDrive::OutputLow: return "LOW";
    case PinDrive::InputPullUp: return "PULLUP";
    case PinDrive::Input: return "INPUT";
    }
    return "";
}

std::vector<std::string> Words(const std::string& line)
{
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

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
    for (int pin = 0; pin <= kMaxArduinoPin; ++pin)
        m_drives[size_t(pin)] = m_sim.Drive(pin);
    m_userCharacters.fill(std::string(8, '\0'));
}

void CLiveSession::Start()
{
    std::string triggers;
    for (const Trigger trigger : { Trigger::Sel, Trigger::Next, Trigger::Prev, Trigger::Back }) {
        if (m_wiring.Wired(trigger))
            triggers += std::string(triggers.empty() ? "" : ",") + TriggerName(trigger);
    }
    Line("ready",
        std::to_string(m_wiring.columns) + "x" + std::to_string(m_wiring.rows) + " triggers="
            + (triggers.empty() ? "none" : triggers) + " encoder=" + (m_wiring.hasEncoder ? "yes" : "no")
            + " object=" + (m_current ? "yes" : "no"));
    ReportChanges(true);
}

bool CLiveSession::Command(const std::string& line)
{
    const std::vector<std::string> words = Words(line.substr(0, line.find('#')));
    if (words.empty())
        return true;
    const std::string& verb = words[0];
    const auto fail = [&](const std::string& why) { Line("error", why + ": " + line); };
    if (verb == "quit")
        return false;
    if (verb == "dump" && words.size() == 1) {
        ReportChanges(true);
        return true;
    }
    if ((verb == "down" || verb == "up" || verb == "press") && words.size() == 2) {
        const std::optional<Trigger> trigger = TriggerFromName(words[1]);
        if (!trigger)
            return fail("not a trigger (SEL, NEXT, PREV, BACK)"), true;
        if (!m_wiring.Wired(*trigger))
            return fail(std::string("the firmware has no button or encoder for ") + TriggerName(*trigger)), true;
        if (verb == "up") {
            Up(*trigger);
        } else {
            Down(*trigger);
            if (verb == "press") {
                const int pin = m_wiring.ButtonPin(*trigger);
                if (pin >= 0)
                    Schedule(m_sim.NowMs() + StepTiming::kPressHoldMs, pin, true);
            }
        }
        return true;
    }
    if ((verb == "down-pin" || verb == "up-pin" || verb == "press-pin") && words.size() == 2) {
        const std::optional<PinName> name = PinFromName(words[1]);
        if (!name || name->analog)
            return fail("not a pin number (such as 8)"), true;
        const int pin = name->number;
        if (!m_wiring.HasPushButton(pin))
            return fail("the firmware has no push button on pin " + std::to_string(pin)), true;
        if (verb == "up-pin") {
            m_sim.Release(pin);
        } else {
            m_sim.Press(pin);
            if (verb == "press-pin")
                Schedule(m_sim.NowMs() + StepTiming::kPressHoldMs, pin, true);
        }
        return true;
    }
    if (verb == "turn" && words.size() == 2) {
        char* end = nullptr;
        const long detents = std::strtol(words[1].c_str(), &end, 10);
        if (*end != 0 || detents == 0 || detents < -100 || detents > 100)
            return fail("turn takes +N or -N detents, up to 100"), true;
        if (!m_wiring.hasEncoder)
            return fail("the firmware has no rotary encoder"), true;
        QueueDetents(int(detents));
        return true;
    }
    if (verb == "analog") {
        // The script's reading of the same step, so both take the same words.
        const CScript parsed = ParseScript(line.substr(0, line.find('#')));
        if (!parsed.error.empty() || parsed.steps.size() != 1)
            return fail(parsed.error.empty() ? "analog AN VOLTS" : parsed.error), true;
        const CScriptStep& step = parsed.steps.front();
        if (!m_sim.SetAnalogInput(step.pin.number, step.millivolts))
            return fail(CheckPinFor(step.pin, m_sim.Controller())), true;
        return true;
    }
    fail("unknown command");
    return true;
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
    m_pending.emplace(atMs, PendingLevel { pin, high });
}

void CLiveSession::ApplyDue()
{
    const double now = m_sim.NowMs();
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
            Line("stopped", "the program stopped or crashed");
            return false;
        }
    }
    ApplyDue();
    return true;
}

void CLiveSession::Heartbeat(double lagMs, bool behind)
{
    if (behind)
        Line("behind", Milliseconds(lagMs));
    else
        Line("time", "");
    m_out.flush();
}

void CLiveSession::ReportChanges(bool everything)
{
    const std::vector<std::string> rows = m_lcd.Rows();
    for (size_t row = 0; row < rows.size(); ++row) {
        if (everything || m_rows.size() != rows.size() || m_rows[row] != rows[row])
            Line("lcd", std::to_string(row) + " " + Hex(rows[row]) + " " + QuoteShown(rows[row]));
    }
    m_rows = rows;
    for (int code = 0; code < 8; ++code) {
        // Defined characters only: a blank CGRAM is what power-on left.
        const std::string dots = m_lcd.UserCharacter(code);
        if (dots != m_userCharacters[size_t(code)] || (everything && dots != std::string(8, '\0')))
            Line("cgram", std::to_string(code) + " " + Hex(dots));
        m_userCharacters[size_t(code)] = dots;
    }
    if (everything || m_lcd.Backlight() != m_backlight)
        Line("backlight", m_lcd.Backlight() ? "on" : "off");
    m_backlight = m_lcd.Backlight();
    if (everything || m_lcd.DisplayOn() != m_displayOn)
        Line("display", m_lcd.DisplayOn() ? "on" : "off");
    m_displayOn = m_lcd.DisplayOn();

    for (int pin = 0; pin <= kMaxArduinoPin; ++pin) {
        const std::optional<PinDrive> drive = m_sim.Drive(pin);
        if (drive && (drive != m_drives[size_t(pin)] || (everything && *drive != PinDrive::Input)))
            Line("pin", std::to_string(pin) + " " + DriveWord(*drive));
        m_drives[size_t(pin)] = drive;
    }

    const uint16_t analogRead = m_sim.AnalogInputsRead();
    for (int input = 0; input < 16; ++input) {
        const bool now = (analogRead >> input) & 1;
        if (now && (everything || !((m_analogRead >> input) & 1)))
            Line("analog-read", "A" + std::to_string(input));
    }
    m_analogRead = analogRead;

    const std::string& serial = m_sim.SerialOutput();
    if (serial.size() > m_serialSent) {
        Line("serial", QuoteText(std::string_view(serial).substr(m_serialSent)));
        m_serialSent = serial.size();
    }

    if (m_current) {
        // Little-endian and signed, as the runtime's ML_ObjectId is.
        unsigned long long raw = 0;
        for (int i = m_current->size - 1; i >= 0; --i)
            raw = raw << 8 | m_sim.DataByte(static_cast<uint16_t>(m_current->address + i));
        const int bits = m_current->size * 8;
        long long value = static_cast<long long>(raw);
        if (bits < 64 && (raw >> (bits - 1)) & 1)
            value -= static_cast<long long>(1ULL << bits);
        if (everything || m_object != value)
            Line("object", std::to_string(value));
        m_object = value;
    }
    m_out.flush();
}

void CLiveSession::Line(const std::string& kind, const std::string& rest)
{
    m_out << kind << " " << Milliseconds(m_sim.NowMs());
    if (!rest.empty())
        m_out << " " << rest;
    m_out << "\n";
}
