#pragma once

#include "avrsim.h"
#include "boardwiring.h"
#include "quadrature.h"
#include "script.h"

#include <ostream>
#include <string>
#include <vector>

/// Simulated time each step takes. A press holds its button past the
/// runtime's debounce time and leaves room for the redraw it starts; a
/// detent gives the encoder's contacts a few milliseconds between changes
/// and the menu time to redraw before the next one.
namespace StepTiming {
inline constexpr double kPressMs = 200;
inline constexpr double kPressHoldMs = 50;
inline constexpr double kDetentMs = 100;
inline constexpr double kContactChangeMs = 2;
} // namespace StepTiming

/// What a step asks of a board that it cannot do (a trigger nothing is
/// wired to, a row the display lacks, a text wider than it, a pin the
/// controller's board lacks), with the step's line; "" when the board can
/// run every step.
std::string CheckScript(const std::vector<CScriptStep>& steps, const CBoardWiring& wiring, Mcu mcu, int& line);

/// The display's rows framed by bars, one a line, as dump prints them: in
/// UTF-8, each ROM code as the character it shows (ShownText).
std::string FramedRows(const std::vector<std::string>& rows);

/// An expect step held against the display's rows.
struct CRowComparison {
    /// The row holds the step's ROM codes, padded with blanks to the width.
    bool matches = false;
    /// What the step asks for, padded, and what the row holds, quoted as the
    /// display shows them for the failure report.
    std::string expected;
    std::string shown;
};

CRowComparison CompareRow(const CScriptStep& step, const std::vector<std::string>& rows, int columns);

/// Runs script steps on a loaded board wired as the design says, writing
/// what dump and a failed expect print to out. The steps must have passed
/// CheckScript for that board.
class CScriptRunner {
public:
    enum class Outcome { Passed, Failed, Stopped };

    /// Attaches the display, rests every wired input (buttons released, the
    /// encoder in a detent) and times the reads of the buttons' pins, before
    /// the program starts.
    CScriptRunner(CAvrSim& sim, const CBoardWiring& wiring, std::ostream& out, std::string scriptName);

    /// Runs the steps in order; stops at the first failed expect, or when
    /// the program stops or crashes.
    Outcome Run(const std::vector<CScriptStep>& steps);

    const CHd44780& Lcd() const { return m_lcd; }

private:
    bool Wait(double ms);
    bool Press(Trigger trigger);
    bool Turn(int detents);
    bool Detent(bool clockwise);
    bool Expect(const CScriptStep& step);
    bool ExpectSerial(const CScriptStep& step);
    /// False, saying why, for an input the board lacks.
    bool Analog(const CScriptStep& step);
    bool ExpectPin(const CScriptStep& step);
    bool ExpectWrites(const CScriptStep& step);
    void ChangeDisplay(CScriptStep::DisplayChange change);
    bool ExpectGap(const CScriptStep& step);
    bool ExpectEepromWrites(const CScriptStep& step);
    std::string Where(const CScriptStep& step) const;

    CAvrSim& m_sim;
    CBoardWiring m_wiring;
    CHd44780& m_lcd;
    std::ostream& m_out;
    std::string m_scriptName;
    CQuadratureEncoder m_encoder;
    /// How much of the serial output earlier expect-serial steps matched.
    size_t m_serialMatched = 0;
    /// The display's counts at the previous expect-writes step.
    int m_charactersCounted = 0;
    int m_movesCounted = 0;
    /// The EEPROM writes counted at the previous expect-eeprom-writes step.
    int m_eepromWritesCounted = 0;
};
