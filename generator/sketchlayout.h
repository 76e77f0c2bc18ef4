#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

/// The marker lines of a generated sketch. The section between the start
/// and end markers belongs to the design; each piece of it starts with a
/// marker line that names it and records checksums of what was written, so
/// that an update can tell what the maker changed in the sketch since.
namespace SketchMarkers {
inline constexpr std::string_view kStart = "//ML_GENERATED_CODE_START";
inline constexpr std::string_view kEnd = "//ML_GENERATED_CODE_END";
inline constexpr std::string_view kDeclarations = "//ML_DECLARATIONS";
inline constexpr std::string_view kScreen = "//ML_SCREEN";
inline constexpr std::string_view kCode = "//ML_CODE";
} // namespace SketchMarkers

/// One piece of a sketch's generated section: the text after the start
/// marker (the template's introduction), the declarations, a screen's
/// function or a code block's function.
struct CSketchUnit {
    enum class Kind { Intro, Declarations, Screen, Code };
    Kind kind = Kind::Intro;
    /// A screen's text ID or a function's name.
    std::string name;
    /// A code block's id, which follows the block through renames.
    int32_t blockId = 0;
    /// Checksums as the marker line records them; empty when it has none.
    /// body: of the body written; design: of the design's body when the
    /// sketch kept one the design does not have; text: of the rest.
    std::string bodyChecksum;
    std::string designChecksum;
    std::string textChecksum;
    /// The unit's text: from after its marker line up to the next one.
    std::string content;

    /// What the design held when this body was written.
    const std::string& DesignBase() const { return designChecksum.empty() ? bodyChecksum : designChecksum; }
};

/// A sketch cut at its generated section.
struct CSketchLayout {
    /// Everything before the start marker and after the end marker: the
    /// maker's, kept byte for byte by an update.
    std::string before;
    std::string after;
    /// The introduction first, then the units in sketch order.
    std::vector<CSketchUnit> units;
    /// When the section cannot be found: the marker that is missing
    /// (the end marker also when it only comes before the start marker).
    std::string missingMarker;

    bool Found() const { return missingMarker.empty(); }
    /// Whether the section carries checksums; one written before they
    /// existed does not, and nothing in it can be told apart.
    bool HasChecksums() const { return !units.empty() && !units.front().textChecksum.empty(); }
};

CSketchLayout ReadSketchLayout(std::string_view sketch);

/// The marker line that starts a unit, with its line end; for the
/// introduction, the start marker and its checksum without a line end.
std::string MarkerLine(const CSketchUnit& unit);
