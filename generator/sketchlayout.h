#pragma once

#include <cstdint>
#include <optional>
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
    /// Where the marker was written, so that a marker deleted, doubled or
    /// moved is noticed: the unit written after it (UnitKey, "end" for the
    /// end marker), and the checksum of the line right below it (first) or,
    /// for the declarations, whose first line is the maker's, right above
    /// it. Empty in sketches written before they existed.
    std::string next;
    std::string firstLine;
    std::string lineAbove;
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
    /// The checksum of the line right above the end marker, as written.
    std::string endLineAbove;

    bool Found() const { return missingMarker.empty(); }
    /// Whether the section carries checksums; one written before they
    /// existed does not, and nothing in it can be told apart.
    bool HasChecksums() const { return !units.empty() && !units.front().textChecksum.empty(); }
};

CSketchLayout ReadSketchLayout(std::string_view sketch);

/// How a marker line names its unit in the chain of units: "declarations",
/// "screen:NAME", "code:NAME"; "end" stands for the end marker.
std::string UnitKey(const CSketchUnit& unit);
/// The marker line a UnitKey stands for, as the maker sees it
/// ("//ML_SCREEN ID_SPLASH").
std::string MarkerOfKey(const std::string& key);

/// A marker that is not where the generator wrote it.
struct CMarkerDamage {
    /// The marker lines concerned, as MarkerOfKey writes them.
    std::string marker;
    /// What is wrong, to stand between the marker and the sketch's name in
    /// a sentence ("is missing from").
    std::string problem;
};
/// Whether every marker of the generated section is still where it was
/// written: none missing, doubled or out of order, each right above (the
/// declarations: below) the line it was written next to. Without those
/// records (an older sketch) nothing is found.
std::optional<CMarkerDamage> FindMarkerDamage(const CSketchLayout& layout);

/// The checksum of the first and of the last line of a text that is not
/// blank; empty when there is none.
std::string FirstLineChecksum(std::string_view text);
std::string LastLineChecksum(std::string_view text);

/// The marker line that starts a unit, with its line end; for the
/// introduction, the start marker and its checksum without a line end.
std::string MarkerLine(const CSketchUnit& unit);
