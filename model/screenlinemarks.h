#pragma once

#include "model/lcddotmatrix.h"

#include <string>
#include <string_view>
#include <vector>

/// A screen line ready for DrawRow: its characters and the mark of each.
struct CMarkedLine {
    std::string text;
    std::vector<LcdCellMark> marks;
};

/// The line as the display lays it out (`{{` one cell), each field's cells
/// marked, cut or padded to `columns`: the canvas preview. A line that
/// cannot be generated comes back as typed and unmarked, as the generator
/// will refuse it anyway and the raw text shows what to fix.
CMarkedLine MarkLaidOutLine(std::string_view line, int columns);

/// One mark per character of the line as typed (`{{` two characters), for
/// the screen designer, which edits the raw text: the characters of each
/// field are marked, and a `{` that opens no field (not closed, or holding
/// no valid field before its `}`) is a warning.
std::vector<LcdCellMark> MarkTypedLine(std::string_view line);
