#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

/// Where a line of a generated sketch comes from in the design, when it is
/// the maker's own code: a code block's body or the sketch declarations.
struct CSketchCodeLine {
    /// The code block's id; 0 for the sketch declarations.
    int32_t blockId = 0;
    /// The line in the block's code (or the declarations), from 1. A line
    /// of the function around a body (its signature, its braces) counts as
    /// the body's first or last line.
    int line = 1;
};

/// Finds the design code behind line `sketchLine` (from 1) of a generated
/// .ino, by the //ML_CODE and //ML_DECLARATIONS marker lines; none for a
/// line of a screen's function, of the generated section's introduction or
/// outside the generated section.
std::optional<CSketchCodeLine> CodeLineOfSketch(std::string_view sketch, int sketchLine);
