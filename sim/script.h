#pragma once

#include "boardwiring.h"

#include <string>
#include <string_view>
#include <vector>

/// One line of an mlsim script.
struct CScriptStep {
    enum class Kind { Wait, Press, Turn, Expect, ExpectSerial, Dump };

    Kind kind = Kind::Dump;
    /// Where it stands in the script, from 1.
    int line = 0;
    /// Wait: simulated milliseconds.
    long ms = 0;
    /// Press: the trigger.
    Trigger trigger = Trigger::Sel;
    /// Turn: detents, positive clockwise.
    int detents = 0;
    /// Expect: the display row, from 0.
    int row = 0;
    /// Expect, ExpectSerial: the bytes as written, escapes resolved.
    std::string text;
};

/// A script read from its text, or the first line that could not be read.
struct CScript {
    std::vector<CScriptStep> steps;
    /// Empty when every line was understood.
    std::string error;
    int errorLine = 0;
};

/// Reads a script, one step a line:
///   wait MS | press SEL|NEXT|PREV|BACK | turn +N | turn -N
///   expect ROW "TEXT" | expect-serial "TEXT" | dump
/// A # outside a text starts a comment; blank lines are passed over.
/// Texts are quoted; inside, \" \\ \n \r \t and \xHH stand for one byte
/// each, every other byte stands for itself (the display's text is
/// Windows-1252).
CScript ParseScript(std::string_view text);

/// A text as a script would quote it, for messages: printable ASCII as it
/// is, every other byte escaped.
std::string QuoteText(std::string_view bytes);
