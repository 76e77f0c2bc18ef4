/*
 * Checks a parsed script against the board, then plays it on the simulator. CheckScript refuses,
 * without simulating anything, steps that the wiring or the controller cannot honour.
 * CScriptRunner walks the steps in order: presses, turns and waits become pin changes and
 * simulated time on CAvrSim, and expect steps are checked against the LCD attached in the
 * constructor, the serial output, the pin drives and counters. expect-serial, expect-writes and
 * expect-eeprom-writes each compare against what was seen at the previous step of the same kind,
 * so their order in the script matters. A failing check prints where the step is and returns
 * Failed, and a simulation that stops returns Stopped.
 */
#include "scriptrunner.h"

#include "liveprotocol/displaytext.h"
#include "liveprotocol/words.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

/// What a pin is doing, as a failed expect-pin reports it.
std::string DriveText(PinDrive drive)
{
    switch (drive) {
    case PinDrive::OutputHigh: return "HIGH";
    case PinDrive::OutputLow: return "LOW";
    case PinDrive::InputPullUp: return "an input with its pull-up on, which the program does not drive";
    case PinDrive::Input: return "an input, which the program does not drive";
    }
    return {};
}

/// The pins of the push buttons, the encoder's switch among them.
std::vector<int> ButtonPins(const CBoardWiring& wiring)
{
    // User button pins come first, then every wired trigger pin, with unwired triggers (-1)
    // skipped. A pin listed both ways appears twice.
    std::vector<int> pins = wiring.userButtonPins;
    for (const int pin : wiring.buttonPins) {
        if (pin >= 0)
            pins.push_back(pin);
    }
    return pins;
}

/// Milliseconds with one decimal, as the messages give times.
std::string Milliseconds(double ms)
{
    char text[32];
    // One decimal place, so 12.345 becomes "12.3".
    std::snprintf(text, sizeof text, "%.1f", ms);
    return text;
}

/// A text as the display shows it in a row: padded with spaces to the width.
std::string PaddedRow(const std::string& text, int columns)
{
    // "Hi" on a 16-column display gets 14 spaces added, so a script need not spell out the
    // trailing blanks. A longer text is returned unchanged.
    return text.size() < size_t(columns) ? text + std::string(size_t(columns) - text.size(), ' ') : text;
}

} // namespace

// line is set before each step is checked, so on an error it names the offending step. It is reset
// to 0 when every step passes.
std::string CheckScript(const std::vector<CScriptStep>& steps, const CBoardWiring& wiring, Mcu mcu, int& line)
{
    for (const CScriptStep& step : steps) {
        line = step.line;
        switch (step.kind) {
        case CScriptStep::Kind::Press:
            if (!wiring.Wired(step.trigger))
                return std::string("the firmware has no button or encoder for ")
                    + LiveProtocol::TriggerName(step.trigger);
            break;
        case CScriptStep::Kind::PressPin: {
            const int pin = step.pin.number;
            if (!wiring.HasPushButton(pin))
                return "the firmware has no push button on pin " + std::to_string(pin);
            break;
        }
        case CScriptStep::Kind::Turn:
            if (!wiring.hasEncoder)
                return "the firmware has no rotary encoder";
            break;
        case CScriptStep::Kind::Expect:
            // The parser allows rows up to 3, so on a two-row display "expect 3" is refused here.
            if (step.row >= wiring.rows)
                return "row " + std::to_string(step.row) + " is beyond the display's " + std::to_string(wiring.rows)
                    + " rows (they count from 0)";
            if (step.text.size() > size_t(wiring.columns))
                return "the text has " + std::to_string(step.text.size()) + " characters, the display "
                    + std::to_string(wiring.columns) + " columns";
            break;
        case CScriptStep::Kind::Analog:
        case CScriptStep::Kind::ExpectPin:
            if (std::string error = CheckPinFor(step.pin, mcu); !error.empty())
                return error;
            break;
        case CScriptStep::Kind::ExpectGap:
            // Read gaps are measured only on the button pins, which the runner's constructor
            // watches, so with none there is nothing to time.
            if (ButtonPins(wiring).empty())
                return "the firmware has no push button whose reads could be timed";
            break;
        default: break;
        }
    }
    line = 0;
    return {};
}

std::string FramedRows(const std::vector<std::string>& rows)
{
    // The border width is taken from the first row. With no rows, both borders are "++".
    const size_t width = rows.empty() ? 0 : rows.front().size();
    const std::string border = "+" + std::string(width, '-') + "+\n";
    std::string framed = border;
    for (const std::string& row : rows)
        framed += "|" + LiveProtocol::ShownText(row) + "|\n";
    return framed + border;
}

CRowComparison CompareRow(const CScriptStep& step, const std::vector<std::string>& rows, int columns)
{
    // The whole row is compared after the expected text is padded to the display's width. rows.at
    // throws std::out_of_range for a row beyond the display, which CheckScript refuses beforehand.
    const std::string expected = PaddedRow(step.text, columns);
    const std::string& shown = rows.at(size_t(step.row));
    return { shown == expected, LiveProtocol::QuoteShown(expected), LiveProtocol::QuoteShown(shown) };
}

CScriptRunner::CScriptRunner(CAvrSim& sim, const CBoardWiring& wiring, std::ostream& out, std::string scriptName)
    : m_sim(sim)
    , m_wiring(wiring)
    , m_lcd(sim.AttachLcd(wiring.lcdAddress, wiring.columns, wiring.rows))
    , m_out(out)
    , m_scriptName(std::move(scriptName))
    , m_encoder(wiring.encoderHalfStep)
{
    // The runtime reads the inputs' rest levels at start-up.
    for (const int pin : wiring.buttonPins) {
        // Each button and encoder pin is released to its resting level before any step runs.
        if (pin >= 0)
            m_sim.Release(pin);
    }
    for (const int pin : wiring.userButtonPins)
        m_sim.Release(pin);
    if (wiring.hasEncoder) {
        m_sim.Release(kEncoderPinA);
        m_sim.Release(kEncoderPinB);
    }
    // Watching reads on the button pins is what supplies TakeLongestReadGap for expect-gap steps.
    for (const int pin : ButtonPins(wiring))
        m_sim.WatchReads(pin);
}

CScriptRunner::Outcome CScriptRunner::Run(const std::vector<CScriptStep>& steps)
{
    for (const CScriptStep& step : steps) {
        // running turns false only in the steps that advance simulated time. Failing checks return
        // Failed straight away, after printing their own message.
        bool running = true;
        switch (step.kind) {
        case CScriptStep::Kind::Wait: running = Wait(double(step.ms)); break;
        case CScriptStep::Kind::Press: running = Press(step.trigger); break;
        case CScriptStep::Kind::PressPin:
            // The pin is held for kPressHoldMs. The third argument is what remains of kPressMs
            // after that hold.
            running = m_sim.Click(step.pin.number, StepTiming::kPressHoldMs, StepTiming::kPressMs - StepTiming::kPressHoldMs);
            break;
        case CScriptStep::Kind::Turn: running = Turn(step.detents); break;
        case CScriptStep::Kind::Expect:
            if (!Expect(step))
                return Outcome::Failed;
            break;
        case CScriptStep::Kind::ExpectSerial:
            if (!ExpectSerial(step))
                return Outcome::Failed;
            break;
        case CScriptStep::Kind::Analog:
            if (!Analog(step))
                return Outcome::Failed;
            break;
        case CScriptStep::Kind::ExpectPin:
            if (!ExpectPin(step))
                return Outcome::Failed;
            break;
        case CScriptStep::Kind::ExpectWrites:
            if (!ExpectWrites(step))
                return Outcome::Failed;
            break;
        case CScriptStep::Kind::Dump: m_out << FramedRows(m_lcd.Rows()); break;
        case CScriptStep::Kind::Display: ChangeDisplay(step.display); break;
        case CScriptStep::Kind::Nack: m_sim.RefuseBusBytes(step.bytes); break;
        case CScriptStep::Kind::HoldSda: m_sim.HoldSda(double(step.ms)); break;
        case CScriptStep::Kind::ExpectGap:
            if (!ExpectGap(step))
                return Outcome::Failed;
            break;
        case CScriptStep::Kind::PowerCycle: m_sim.PowerCycle(); break;
        case CScriptStep::Kind::EraseEeprom: m_sim.SetEeprom({}); break;
        case CScriptStep::Kind::CutPower: m_sim.CutPowerAtEepromWrite(step.bytes); break;
        case CScriptStep::Kind::ExpectEepromWrites:
            if (!ExpectEepromWrites(step))
                return Outcome::Failed;
            break;
        }
        if (!running) {
            m_out << Where(step) << ": the program stopped at " << m_sim.NowMs() << " ms; the display shows:\n"
                  << FramedRows(m_lcd.Rows());
            return Outcome::Stopped;
        }
    }
    return Outcome::Passed;
}

// A zero or negative time skips RunFor and counts as still running. This covers Detent when its
// contact changes have already used up kDetentMs.
bool CScriptRunner::Wait(double ms)
{
    return ms <= 0 || m_sim.RunFor(ms);
}

bool CScriptRunner::Press(Trigger trigger)
{
    const int pin = m_wiring.ButtonPin(trigger);
    if (pin >= 0)
        return m_sim.Click(pin, StepTiming::kPressHoldMs, StepTiming::kPressMs - StepTiming::kPressHoldMs);
    // NEXT or PREV through the encoder: one detent the way the firmware
    // takes as that trigger.
    const bool clockwise = (trigger == Trigger::Next) != m_wiring.encoderReverse;
    // Waiting out the rest of kPressMs after the detent makes an encoder press last as long as a
    // button press.
    return Detent(clockwise) && Wait(StepTiming::kPressMs - StepTiming::kDetentMs);
}

bool CScriptRunner::Turn(int detents)
{
    // The count is the absolute value and the direction is the sign, so 0 detents does nothing.
    for (int i = 0; i < std::abs(detents); ++i) {
        if (!Detent(detents > 0))
            return false;
    }
    return true;
}

bool CScriptRunner::Detent(bool clockwise)
{
    double spent = 0;
    for (const int state : m_encoder.Detent(clockwise)) {
        // Bit 1 of the state is contact A and bit 0 is B. Each state is held for kContactChangeMs,
        // two or four times depending on half-step, and the remainder of kDetentMs is then waited
        // out.
        m_sim.SetPin(kEncoderPinA, (state & 2) != 0);
        m_sim.SetPin(kEncoderPinB, (state & 1) != 0);
        if (!Wait(StepTiming::kContactChangeMs))
            return false;
        spent += StepTiming::kContactChangeMs;
    }
    return Wait(StepTiming::kDetentMs - spent);
}

bool CScriptRunner::Expect(const CScriptStep& step)
{
    const std::vector<std::string> rows = m_lcd.Rows();
    const CRowComparison comparison = CompareRow(step, rows, m_wiring.columns);
    if (comparison.matches)
        return true;
    m_out << Where(step) << ": expect " << step.row << " " << comparison.expected << " failed at " << m_sim.NowMs()
          << " ms\n  row " << step.row << " shows " << comparison.shown << "\nthe display shows:\n"
          << FramedRows(rows);
    return false;
}

bool CScriptRunner::ExpectSerial(const CScriptStep& step)
{
    const std::string& serial = m_sim.SerialOutput();
    // The search starts after the previous match, so each expect-serial must be found later in the
    // output than the one before it. For example, with the output "ab", expecting "a" and then "a"
    // again fails the second time.
    const size_t found = serial.find(step.text, m_serialMatched);
    if (found != std::string::npos) {
        m_serialMatched = found + step.text.size();
        return true;
    }
    m_out << Where(step) << ": expect-serial " << LiveProtocol::QuoteBytes(step.text) << " failed at " << m_sim.NowMs()
          << " ms\n  the serial port sent " << LiveProtocol::QuoteBytes(serial.substr(m_serialMatched))
          << (m_serialMatched ? " since the last match" : "") << "\nthe display shows:\n"
          << FramedRows(m_lcd.Rows());
    return false;
}

bool CScriptRunner::Analog(const CScriptStep& step)
{
    if (m_sim.SetAnalogInput(step.pin.number, step.millivolts))
        return true;
    m_out << Where(step) << ": " << CheckPinFor(step.pin, m_sim.Controller()) << "\n";
    return false;
}

bool CScriptRunner::ExpectPin(const CScriptStep& step)
{
    // The pin name is mapped to its Arduino number for this controller. A pin with no number, or
    // no known drive, is reported with the message CheckPinFor gives.
    const std::optional<int> pin = ArduinoPinNumber(m_sim.Controller(), step.pin);
    const std::optional<PinDrive> drive = pin ? m_sim.Drive(*pin) : std::nullopt;
    if (!drive) {
        m_out << Where(step) << ": " << CheckPinFor(step.pin, m_sim.Controller()) << "\n";
        return false;
    }
    const PinDrive expected = step.high ? PinDrive::OutputHigh : PinDrive::OutputLow;
    if (*drive == expected)
        return true;
    const std::string label = LiveProtocol::PinLabel(step.pin);
    m_out << Where(step) << ": expect-pin " << label << " " << DriveText(expected) << " failed at " << m_sim.NowMs()
          << " ms\n  pin " << label << " is " << DriveText(*drive) << "\nthe display shows:\n"
          << FramedRows(m_lcd.Rows());
    return false;
}

bool CScriptRunner::ExpectWrites(const CScriptStep& step)
{
    // The counts run since the previous expect-writes. The baselines move forward even when the
    // check fails, so the next step counts from this point.
    const int characters = m_lcd.DataWrites() - m_charactersCounted;
    const int moves = m_lcd.CursorMoves() - m_movesCounted;
    m_charactersCounted = m_lcd.DataWrites();
    m_movesCounted = m_lcd.CursorMoves();
    if (characters == step.characters && (step.moves < 0 || moves == step.moves))
        return true;
    m_out << Where(step) << ": expect-writes " << step.characters;
    if (step.moves >= 0)
        m_out << " " << step.moves;
    m_out << " failed at " << m_sim.NowMs() << " ms\n  the display took " << characters << " characters and " << moves
          << " cursor moves\nthe display shows:\n"
          << FramedRows(m_lcd.Rows());
    return false;
}

void CScriptRunner::ChangeDisplay(CScriptStep::DisplayChange change)
{
    switch (change) {
    case CScriptStep::DisplayChange::Absent: m_sim.ConnectLcd(m_wiring.lcdAddress, false); break;
    case CScriptStep::DisplayChange::Present: m_sim.ConnectLcd(m_wiring.lcdAddress, true); break;
    case CScriptStep::DisplayChange::PowerCycle: m_sim.PowerCycleLcd(m_wiring.lcdAddress); break;
    }
}

bool CScriptRunner::ExpectGap(const CScriptStep& step)
{
    const CReadGap gap = m_sim.TakeLongestReadGap();
    // A run in which the button pins were never read fails whatever limit was given.
    if (gap.readAtAll && gap.ms <= double(step.ms))
        return true;
    m_out << Where(step) << ": expect-gap " << step.ms << " failed at " << m_sim.NowMs() << " ms\n  ";
    if (gap.readAtAll)
        m_out << "the button pins went unread for " << Milliseconds(gap.ms) << " ms, until "
              << Milliseconds(gap.endedAtMs) << " ms\n";
    else
        m_out << "the program never read the button pins\n";
    return false;
}

bool CScriptRunner::ExpectEepromWrites(const CScriptStep& step)
{
    // Like ExpectWrites, this counts only the writes since the previous such step and moves its
    // baseline forward whether or not the check passes.
    const int writes = m_sim.EepromWrites() - m_eepromWritesCounted;
    m_eepromWritesCounted = m_sim.EepromWrites();
    if (writes == step.bytes)
        return true;
    m_out << Where(step) << ": expect-eeprom-writes " << step.bytes << " failed at " << m_sim.NowMs()
          << " ms\n  the program wrote " << writes << " bytes to the EEPROM\nthe display shows:\n"
          << FramedRows(m_lcd.Rows());
    return false;
}

std::string CScriptRunner::Where(const CScriptStep& step) const
{
    // The script name, a colon and the step's line from 1, used as the prefix of each failure
    // message.
    return m_scriptName + ":" + std::to_string(step.line);
}
