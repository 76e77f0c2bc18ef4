#pragma once

#include "liveprotocol/words.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

/// What the designer and mlsim --interactive say to each other, one line a
/// message: commands to the simulated board on mlsim's standard input,
/// reports of what the board does on its standard output. Each message is a
/// type here, and each direction has exactly one formatter and one parser,
/// so neither side spells a word of the other's. The lines are the ones
/// `mlsim --help` documents, so the mode stays usable by hand.
namespace LiveProtocol {

// Commands: designer (or a hand at a terminal) to mlsim.

/// How a button moves: held down, let go, or pressed and let go by itself
/// a moment later (what a tap would do).
enum class ButtonMove { Down, Up, Press };

/// "down SEL", "up SEL", "press SEL". NEXT or PREV without a button of
/// their own turn the encoder one detent; SEL is also the encoder's switch.
struct TriggerButton {
    ButtonMove move = ButtonMove::Press;
    Trigger trigger = Trigger::Sel;
    bool operator==(const TriggerButton&) const = default;
};

/// "down-pin 8", "up-pin 8", "press-pin 8": the push button on an Arduino
/// pin, such as one whose trigger is User.
struct PinButton {
    ButtonMove move = ButtonMove::Press;
    int pin = 0;
    bool operator==(const PinButton&) const = default;
};

/// "turn +3", "turn -1": encoder detents, positive clockwise, 1 to 100
/// either way.
struct Turn {
    int detents = 1;
    bool operator==(const Turn&) const = default;
};

/// "analog A0 2.5": a voltage on an analog input (0 to 15), 0 to 5000 mV.
struct SetAnalog {
    int input = 0;
    int millivolts = 0;
    bool operator==(const SetAnalog&) const = default;
};

/// "dump": report the whole state again, as after ready.
struct Dump {
    bool operator==(const Dump&) const = default;
};

/// "quit": end the run.
struct Quit {
    bool operator==(const Quit&) const = default;
};

/// "power-cycle": the board loses power and starts again. RAM is lost; the
/// EEPROM is kept, as a real board's is.
struct PowerCycle {
    bool operator==(const PowerCycle&) const = default;
};

/// "erase-eeprom": every EEPROM byte becomes 0xFF, as on a board fresh from
/// the shop, and the board starts again from that.
struct EraseEeprom {
    bool operator==(const EraseEeprom&) const = default;
};

using Command = std::variant<TriggerButton, PinButton, Turn, SetAnalog, Dump, Quit, PowerCycle, EraseEeprom>;

/// The line for a command, without its line end. Values outside the
/// ranges above make a line the parser refuses.
std::string FormatCommand(const Command& command);

/// A command line as read: a command; nothing, for a blank line or a
/// comment (# to the end of the line); or why it cannot be read.
struct ParsedCommand {
    std::optional<Command> command;
    /// Empty unless the line was refused. mlsim's error report quotes it.
    std::string error;
};

/// Reads a command line. Words may be separated by any blanks, and a #
/// starts a comment, as someone typing would write them. Whether the
/// board has the trigger, pin or input is not the parser's business.
ParsedCommand ParseCommand(std::string_view line);

// Reports: mlsim to the designer. Each line is KIND MS [ARGUMENTS], MS the
// simulated time with one decimal.

/// "ready MS 16x2 triggers=SEL,NEXT encoder=yes object=yes": the firmware
/// is loaded; the display's size, the triggers that reach the firmware
/// ("none" for none), whether it has an encoder and whether the shown
/// object can be read. The whole state follows.
struct Ready {
    int columns = 16;
    int rows = 2;
    std::vector<Trigger> triggers;
    bool encoder = false;
    bool object = false;
    bool operator==(const Ready&) const = default;
};

/// "lcd MS ROW HEX "TEXT"": a display row's ROM codes, in hex and then as
/// the display shows them (the text is for a reader; the hex is the value).
struct LcdRow {
    int row = 0;
    std::string codes;
    bool operator==(const LcdRow&) const = default;
};

/// "cgram MS CODE HEX": user character CODE (0 to 7), its 8 dot rows.
struct UserCharacter {
    int code = 0;
    std::string dots;
    bool operator==(const UserCharacter&) const = default;
};

/// "backlight MS on|off".
struct Backlight {
    bool on = false;
    bool operator==(const Backlight&) const = default;
};

/// "display MS on|off": the controller's display-on bit.
struct DisplayOn {
    bool on = false;
    bool operator==(const DisplayOn&) const = default;
};

/// "pin MS PIN HIGH|LOW|INPUT|PULLUP": how the program drives an Arduino
/// pin (0 to 69).
struct PinDriven {
    int pin = 0;
    PinDrive drive = PinDrive::Input;
    bool operator==(const PinDriven&) const = default;
};

/// "analog-read MS A3": the program read an analog input for the first time.
struct AnalogRead {
    int input = 0;
    bool operator==(const AnalogRead&) const = default;
};

/// "serial MS "BYTES"": bytes the program sent on its serial port, quoted
/// (QuoteBytes), so any byte travels.
struct SerialOutput {
    std::string bytes;
    bool operator==(const SerialOutput&) const = default;
};

/// "object MS ID": the screen or menu the program shows, by block id.
struct ObjectShown {
    long long id = 0;
    bool operator==(const ObjectShown&) const = default;
};

/// "time MS": the heartbeat; simulated time keeps up with the wall clock.
struct Heartbeat {
    bool operator==(const Heartbeat&) const = default;
};

/// "behind MS LAG": simulated time is LAG ms (one decimal) behind.
struct Behind {
    double lagMs = 0;
    bool operator==(const Behind&) const = default;
};

/// "error MS WHY: LINE": a command mlsim refused; nothing changed. The
/// text is escaped (EscapeBytes), so a line end or a stray byte in what
/// someone typed stays inside the report.
struct CommandError {
    std::string text;
    bool operator==(const CommandError&) const = default;
};

/// "stopped MS WHY": the program stopped or crashed; mlsim ends. Escaped
/// as an error's text is.
struct Stopped {
    std::string why;
    bool operator==(const Stopped&) const = default;
};

struct Report {
    using What = std::variant<Ready, LcdRow, UserCharacter, Backlight, DisplayOn, PinDriven, AnalogRead, SerialOutput,
        ObjectShown, Heartbeat, Behind, CommandError, Stopped>;

    /// Simulated time since power-on, carried to a tenth of a millisecond.
    double ms = 0;
    What what;
    bool operator==(const Report&) const = default;
};

/// The line for a report, without its line end.
std::string FormatReport(const Report& report);
/// Reads a report line (its line end already taken off); none for a line
/// that is not one, which a reader passes over.
std::optional<Report> ParseReport(std::string_view line);

/// Lambdas as one visitor, for std::visit over a Command or a Report::What.
template <typename... Handlers> struct Overloaded : Handlers... {
    using Handlers::operator()...;
};
template <typename... Handlers> Overloaded(Handlers...) -> Overloaded<Handlers...>;

} // namespace LiveProtocol
