/*
 * Turns command lines into Command values and back. ParseCommand cuts off a # comment, splits the
 * rest into blank-separated words and dispatches on the first word. It accepts four bare verbs,
 * analog with its own three-word reader, and then two-word forms for a trigger button, a pin
 * button and a turn. FormatCommand writes each alternative with the same verbs through MoveWord,
 * TriggerName, PinLabel and VoltsText, so its lines read back through ParseCommand within the
 * stated ranges.
 */
#include "liveprotocol/liveprotocol.h"

using namespace LiveProtocol;

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// The words are views into line, so they stay valid only as long as the caller's text does; a run
// of blanks never makes an empty word.
std::vector<std::string_view> Words(std::string_view line)
{
    std::vector<std::string_view> words;
    size_t at = 0;
    for (;;) {
        while (at < line.size() && IsBlank(line[at]))
            ++at;
        if (at >= line.size())
            return words;
        const size_t start = at;
        while (at < line.size() && !IsBlank(line[at]))
            ++at;
        words.push_back(line.substr(start, at - start));
    }
}

const char* MoveWord(ButtonMove move)
{
    switch (move) {
    case ButtonMove::Down: return "down";
    case ButtonMove::Up: return "up";
    case ButtonMove::Press: return "press";
    }
    return "";
}

std::optional<ButtonMove> MoveFromWord(std::string_view word)
{
    for (const ButtonMove move : { ButtonMove::Down, ButtonMove::Up, ButtonMove::Press }) {
        if (word == MoveWord(move))
            return move;
    }
    return std::nullopt;
}

/// "+N" or "-N" (or a bare N) detents, 1 to 100 either way.
std::optional<int> Detents(std::string_view word)
{
    // The sign is noted before it is stripped: "+5" and "5" give 5, and "-5" gives -5. At most
    // three digits are read, so the sum cannot overflow, and "0100" is refused although "100" is
    // not.
    const bool back = !word.empty() && word[0] == '-';
    if (!word.empty() && (word[0] == '+' || word[0] == '-'))
        word.remove_prefix(1);
    if (word.empty() || word.size() > 3)
        return std::nullopt;
    int detents = 0;
    for (const char c : word) {
        if (c < '0' || c > '9')
            return std::nullopt;
        detents = detents * 10 + (c - '0');
    }
    if (detents < 1 || detents > 100)
        return std::nullopt;
    return back ? -detents : detents;
}

ParsedCommand Refuse(std::string why)
{
    return ParsedCommand { std::nullopt, std::move(why) };
}

ParsedCommand ParseAnalog(const std::vector<std::string_view>& words)
{
    // A missing word is read as an empty view, so the refusal quotes "" instead of indexing past
    // the vector.
    const std::string_view input = words.size() > 1 ? words[1] : std::string_view();
    const std::optional<PinName> name = PinFromName(input);
    if (!name || !name->analog)
        return Refuse("analog takes an analog input from A0 to A" + std::to_string(kMaxAnalogInput) + ", not \""
            + std::string(input) + "\"");
    const std::string_view volts = words.size() > 2 ? words[2] : std::string_view();
    const std::optional<int> millivolts = MillivoltsFromText(volts);
    if (!millivolts)
        return Refuse("analog takes volts from 0 to 5, such as 2.5, not \"" + std::string(volts) + "\"");
    if (words.size() > 3)
        return Refuse("unexpected \"" + std::string(words[3]) + "\" after the analog command");
    return { SetAnalog { name->number, *millivolts }, {} };
}

} // namespace

std::string LiveProtocol::FormatCommand(const Command& command)
{
    const Overloaded line {
        [](const TriggerButton& button) {
            return std::string(MoveWord(button.move)) + " " + TriggerName(button.trigger);
        },
        [](const PinButton& button) {
            return std::string(MoveWord(button.move)) + "-pin " + std::to_string(button.pin);
        },
        [](const Turn& turn) {
            // Only a positive count gets a "+", since std::to_string already writes the "-": 3
            // gives "turn +3" and -1 gives "turn -1".
            return std::string("turn ") + (turn.detents > 0 ? "+" : "") + std::to_string(turn.detents);
        },
        [](const SetAnalog& analog) {
            return "analog " + PinLabel({ true, analog.input }) + " " + VoltsText(analog.millivolts);
        },
        [](const Dump&) { return std::string("dump"); },
        [](const Quit&) { return std::string("quit"); },
        [](const PowerCycle&) { return std::string("power-cycle"); },
        [](const EraseEeprom&) { return std::string("erase-eeprom"); },
    };
    return std::visit(line, command);
}

ParsedCommand LiveProtocol::ParseCommand(std::string_view line)
{
    // The comment is cut off before splitting, so "press SEL # now" is two words, and a line
    // holding only a comment gives no words.
    const std::vector<std::string_view> words = Words(line.substr(0, line.find('#')));
    // No words yield an empty ParsedCommand, with no command and no error.
    if (words.empty())
        return {};
    const std::string_view verb = words[0];
    // A bare verb matches only when it stands alone; "quit now" falls through to the two-word
    // forms below and ends as an unknown command.
    if (verb == "quit" && words.size() == 1)
        return { Quit {}, {} };
    if (verb == "dump" && words.size() == 1)
        return { Dump {}, {} };
    if (verb == "power-cycle" && words.size() == 1)
        return { PowerCycle {}, {} };
    if (verb == "erase-eeprom" && words.size() == 1)
        return { EraseEeprom {}, {} };
    // analog is handled before the two-word check because it takes three words.
    if (verb == "analog")
        return ParseAnalog(words);
    if (words.size() != 2)
        return Refuse("unknown command");

    if (const std::optional<ButtonMove> move = MoveFromWord(verb)) {
        const std::optional<Trigger> trigger = TriggerFromName(words[1]);
        if (!trigger)
            return Refuse("not a trigger (SEL, NEXT, PREV, BACK)");
        return { TriggerButton { *move, *trigger }, {} };
    }
    const std::string_view pinSuffix = "-pin";
    // The verb must be longer than "-pin", so "-pin" alone is never cut down to an empty move. A
    // prefix that is not a move word, as in "hold-pin", falls through to unknown command.
    if (verb.size() > pinSuffix.size() && verb.substr(verb.size() - pinSuffix.size()) == pinSuffix) {
        if (const std::optional<ButtonMove> move = MoveFromWord(verb.substr(0, verb.size() - pinSuffix.size()))) {
            const std::optional<PinName> name = PinFromName(words[1]);
            // An analog name such as A0 is refused here; PinFromName alone decides which pin
            // numbers are accepted.
            if (!name || name->analog)
                return Refuse("not a pin number (such as 8)");
            return { PinButton { *move, name->number }, {} };
        }
    }
    if (verb == "turn") {
        const std::optional<int> detents = Detents(words[1]);
        if (!detents)
            return Refuse("turn takes +N or -N detents, up to 100");
        return { Turn { *detents }, {} };
    }
    return Refuse("unknown command");
}
