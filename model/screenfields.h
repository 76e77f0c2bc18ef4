#pragma once

#include <string>
#include <string_view>
#include <vector>

/// A live value in a screen line: `{NAME}` or `{NAME:D}`, where NAME is a
/// global variable or a function without arguments (`{temp}`,
/// `{readLevel()}`) and D the decimals of a floating-point value. The field
/// owns the cells from its `{` to its `}`, so the line shows how much room
/// the value gets; spaces inside the braces widen it. `{{` stands for a
/// literal `{`.
struct CScreenField {
    /// The display cell the field starts at, and how many it owns.
    int column = 0;
    int width = 0;
    /// The C expression that gives the value: "temp" or "readLevel()".
    std::string expression;
    /// -1 when the field gives none.
    int decimals = -1;
};

/// A screen line as the display lays it out.
struct CScreenLine {
    /// One character per display cell, in Windows-1252: the line's own text
    /// with `{{` made one `{`, and each field's cells holding the field as
    /// typed.
    std::string cells;
    std::vector<CScreenField> fields;
    /// Why the line cannot be generated, for the user; empty when it can.
    std::string error;

    bool IsField(int column) const;
};

/// The largest number of decimals a field may ask for: an AVR float holds
/// about seven digits.
constexpr int kMaxFieldDecimals = 6;

CScreenLine ParseScreenLine(std::string_view line);
