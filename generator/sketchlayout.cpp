/*
 * Cuts a sketch into the maker's text before and after the generated section and a list of units,
 * one for the start marker and one for each marker line after it, and reads the checksums and
 * neighbour records each marker carries. FindMarkerDamage compares those records with where the
 * markers now stand, and MarkerLine writes a unit's marker line back. UnitKey and MarkerOfKey
 * translate between a unit, the key stored in next=, and the marker text shown to the maker.
 * Checksums of the first and last non-blank lines tie each marker to the line next to it.
 */
#include "generator/sketchlayout.h"

#include "generator/codebody.h"
#include "generator/sketchchecksum.h"

#include <algorithm>
#include <charconv>
#include <unordered_set>

namespace {

using namespace SketchMarkers;

/// The kind of unit a line starts, if it is a marker line.
bool IsMarkerLine(std::string_view line, CSketchUnit::Kind& kind)
{
    // The word must be followed by a space, tab, CR or LF, or end the line: "//ML_CODEX" is not a
    // code marker.
    const auto startsWith = [line](std::string_view marker) {
        if (line.substr(0, marker.size()) != marker)
            return false;
        // Another word that only begins like a marker is not one.
        const char next = line.size() > marker.size() ? line[marker.size()] : '\n';
        return next == ' ' || next == '\t' || next == '\r' || next == '\n';
    };
    if (startsWith(kDeclarations))
        kind = CSketchUnit::Kind::Declarations;
    else if (startsWith(kScreen))
        kind = CSketchUnit::Kind::Screen;
    else if (startsWith(kCode))
        kind = CSketchUnit::Kind::Code;
    else
        return false;
    return true;
}

/// Reads "name key=value ..." after a marker into the unit.
void ReadMarkerWords(std::string_view words, CSketchUnit& unit)
{
    size_t pos = 0;
    // Words are split on spaces, tabs, CR and LF. A bare word sets the name, so the last bare word
    // wins, and unknown keys are ignored.
    while (pos < words.size()) {
        const size_t start = words.find_first_not_of(" \t\r\n", pos);
        if (start == std::string_view::npos)
            break;
        size_t end = words.find_first_of(" \t\r\n", start);
        if (end == std::string_view::npos)
            end = words.size();
        const std::string_view word = words.substr(start, end - start);
        pos = end;
        const size_t equals = word.find('=');
        if (equals == std::string_view::npos) {
            unit.name = std::string(word);
            continue;
        }
        const std::string_view key = word.substr(0, equals);
        const std::string value(word.substr(equals + 1));
        // For id=, a value that from_chars cannot parse leaves blockId unchanged, which is 0 on a
        // fresh unit.
        if (key == "body")
            unit.bodyChecksum = value;
        else if (key == "design")
            unit.designChecksum = value;
        else if (key == "text")
            unit.textChecksum = value;
        else if (key == "next")
            unit.next = value;
        else if (key == "first")
            unit.firstLine = value;
        else if (key == "above")
            unit.lineAbove = value;
        else if (key == "id")
            std::from_chars(value.data(), value.data() + value.size(), unit.blockId);
    }
}

std::string_view MarkerOf(CSketchUnit::Kind kind)
{
    switch (kind) {
    case CSketchUnit::Kind::Intro: return kStart;
    case CSketchUnit::Kind::Declarations: return kDeclarations;
    case CSketchUnit::Kind::Screen: return kScreen;
    case CSketchUnit::Kind::Code: return kCode;
    }
    // Reached only for a value outside the enum; the marker is then empty.
    return {};
}

} // namespace

CSketchLayout ReadSketchLayout(std::string_view sketch)
{
    CSketchLayout layout;
    const size_t start = sketch.find(kStart);
    if (start == std::string_view::npos) {
        layout.missingMarker = kStart;
        return layout;
    }
    // The end marker is searched for only past the start marker's text, so an earlier one does not
    // count.
    const size_t end = sketch.find(kEnd, start + kStart.size());
    if (end == std::string_view::npos) {
        layout.missingMarker = kEnd;
        return layout;
    }
    layout.before = sketch.substr(0, start);
    // The end marker's own words, when the rest of its line is nothing else.
    size_t afterEnd = end + kEnd.size();
    // lineEnd is the first CR or LF after the end marker, or the end of the sketch.
    const size_t lineEnd = std::min(sketch.find_first_of("\r\n", afterEnd), sketch.size());
    const std::string_view endWords = sketch.substr(afterEnd, lineEnd - afterEnd);
    // Only a single word " above=X" with no further space or tab is taken. The after text then
    // starts at that line end rather than right after the marker, so the recorded checksum is not
    // kept as the maker's text.
    if (endWords.substr(0, 7) == " above=" && endWords.find_first_of(" \t", 1) == std::string_view::npos) {
        layout.endLineAbove = std::string(endWords.substr(7));
        afterEnd = lineEnd;
    }
    layout.after = sketch.substr(afterEnd);

    // The start line holds the introduction's checksum; the introduction
    // runs from the next line to the first marker line.
    const std::string_view section = sketch.substr(start, end - start);
    const size_t startLineEnd = section.find('\n');
    CSketchUnit intro;
    // When the start line has no LF, startLineEnd is npos and the length wraps to a huge count,
    // which substr clamps to the rest of the section.
    ReadMarkerWords(section.substr(kStart.size(), startLineEnd - kStart.size()), intro);
    // Bare words on the start line are dropped; the introduction never has a name.
    intro.name.clear();
    layout.units.push_back(std::move(intro));

    // Each line keeps its LF. A marker line closes the content of the unit before it, which runs
    // from contentStart up to that marker line. The new unit's content starts after its own marker
    // line.
    size_t contentStart = startLineEnd == std::string_view::npos ? section.size() : startLineEnd + 1;
    size_t lineStart = contentStart;
    while (lineStart < section.size()) {
        size_t lineEnd = section.find('\n', lineStart);
        lineEnd = lineEnd == std::string_view::npos ? section.size() : lineEnd + 1;
        const std::string_view line = section.substr(lineStart, lineEnd - lineStart);
        CSketchUnit::Kind kind;
        if (IsMarkerLine(line, kind)) {
            layout.units.back().content = section.substr(contentStart, lineStart - contentStart);
            CSketchUnit unit;
            unit.kind = kind;
            ReadMarkerWords(line.substr(MarkerOf(kind).size()), unit);
            layout.units.push_back(std::move(unit));
            contentStart = lineEnd;
        }
        lineStart = lineEnd;
    }
    // The last unit runs up to the end marker, which is not included.
    layout.units.back().content = section.substr(contentStart);
    return layout;
}

namespace {

/// The lines of a text that are not blank, first to last.
std::vector<std::string_view> Lines(std::string_view text)
{
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        end = end == std::string_view::npos ? text.size() : end;
        const std::string_view line = text.substr(start, end - start);
        // Lines are split on LF only. A kept line may end in CR, which OfText skips anyway.
        if (line.find_first_not_of(" \t\r\f\v") != std::string_view::npos)
            lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

} // namespace

std::string FirstLineChecksum(std::string_view text)
{
    const std::vector<std::string_view> lines = Lines(text);
    return lines.empty() ? std::string() : SketchChecksum::OfText(lines.front());
}

std::string LastLineChecksum(std::string_view text)
{
    const std::vector<std::string_view> lines = Lines(text);
    return lines.empty() ? std::string() : SketchChecksum::OfText(lines.back());
}

std::string UnitKey(const CSketchUnit& unit)
{
    switch (unit.kind) {
    case CSketchUnit::Kind::Intro: return "start";
    case CSketchUnit::Kind::Declarations: return "declarations";
    case CSketchUnit::Kind::Screen: return "screen:" + unit.name;
    case CSketchUnit::Kind::Code: return "code:" + unit.name;
    }
    return {};
}

std::string MarkerOfKey(const std::string& key)
{
    // The key is split at the first colon: "screen:ID_SPLASH" becomes the screen marker, a space,
    // then ID_SPLASH. A key of an unknown kind comes back unchanged.
    const size_t colon = key.find(':');
    const std::string kind = key.substr(0, colon);
    const std::string name = colon == std::string::npos ? std::string() : " " + key.substr(colon + 1);
    if (kind == "start")
        return std::string(kStart);
    if (kind == "end")
        return std::string(kEnd);
    if (kind == "declarations")
        return std::string(kDeclarations);
    if (kind == "screen")
        return std::string(kScreen) + name;
    if (kind == "code")
        return std::string(kCode) + name;
    return key;
}

namespace {

/// Whether the unit's last line holds the maker's own text: a code block
/// whose template closes the function on the body's last line, such as
/// "\tcount++;}". Such a line changes with every edit of the body, so it
/// cannot tell whether the marker below it moved.
bool LastLineIsTheMakers(const CSketchUnit& unit)
{
    if (unit.kind != CSketchUnit::Kind::Code)
        return false;
    // Without a function body there is no maker's text on the last line.
    const std::optional<CBodySpan> body = FindFunctionBody(unit.content);
    if (!body)
        return false;
    std::string_view text(unit.content);
    // Trailing line ends are dropped, so lastLine is the offset where the last line with text
    // begins.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.remove_suffix(1);
    const size_t lastLine = text.rfind('\n') == std::string_view::npos ? 0 : text.rfind('\n') + 1;
    // The body's closing brace must sit on that last line.
    if (body->close < lastLine || body->close >= text.size())
        return false;
    // Some non-blank text must stand between the closing brace and the later of the line's start
    // and the opening brace. With content "void f() {\n\tcount++;}\n", the text "\tcount++;" comes
    // before the brace, so the result is true. A "}" alone on its line gives false.
    const size_t from = std::max(lastLine, body->open + 1);
    return from < body->close
        && text.substr(from, body->close - from).find_first_not_of(" \t") != std::string_view::npos;
}

} // namespace

std::optional<CMarkerDamage> FindMarkerDamage(const CSketchLayout& layout)
{
    // Whether the intro carries next= decides whether the whole chain is checked.
    if (layout.units.empty() || layout.units.front().next.empty())
        return std::nullopt;
    const auto damage = [](const std::string& key, const std::string& problem) {
        return CMarkerDamage { MarkerOfKey(key), problem };
    };
    std::unordered_set<std::string> present;
    // The intro is skipped, and the first repeated key is reported.
    for (size_t i = 1; i < layout.units.size(); ++i)
        if (!present.insert(UnitKey(layout.units[i])).second)
            return damage(UnitKey(layout.units[i]), "appears twice in");
    for (size_t i = 0; i < layout.units.size(); ++i) {
        const CSketchUnit& unit = layout.units[i];
        // Each unit's next must name the unit that follows it now, or "end" after the last unit.
        const std::string found = i + 1 < layout.units.size() ? UnitKey(layout.units[i + 1]) : "end";
        if (unit.next != found) {
            // A key found nowhere in the sketch means that marker was deleted. Otherwise the
            // marker that does follow is out of place. With next=screen:A, followed by code:f, and
            // screen:A further down, the result is "//ML_CODE f stands where //ML_SCREEN A was
            // written in".
            if (unit.next != "end" && !present.count(unit.next))
                return damage(unit.next, "is missing from");
            return CMarkerDamage { MarkerOfKey(found),
                "stands where " + MarkerOfKey(unit.next) + " was written in" };
        }
        // first= checks the unit's own first non-blank line. above= checks the previous unit's
        // last non-blank line, so it is never checked for the intro.
        if (!unit.firstLine.empty() && FirstLineChecksum(unit.content) != unit.firstLine)
            return damage(UnitKey(unit), "is no longer right above the line it was written above in");
        if (!unit.lineAbove.empty() && i > 0 && LastLineChecksum(layout.units[i - 1].content) != unit.lineAbove)
            return damage(UnitKey(unit), "is no longer right below the line it was written below in");
    }
    // The end check is skipped when the last line ends with the maker's body text, since that line
    // changes with every edit of the body.
    if (!layout.endLineAbove.empty() && !LastLineIsTheMakers(layout.units.back())
        && LastLineChecksum(layout.units.back().content) != layout.endLineAbove)
        return damage("end", "is no longer right below the line it was written below in");
    return std::nullopt;
}

std::string MarkerLine(const CSketchUnit& unit)
{
    std::string line(MarkerOf(unit.kind));
    // The introduction's name is never written, even if it is set.
    if (!unit.name.empty() && unit.kind != CSketchUnit::Kind::Intro)
        line += " " + unit.name;
    // Every code block gets an id= word, even when the id is 0.
    if (unit.kind == CSketchUnit::Kind::Code)
        line += " id=" + std::to_string(unit.blockId);
    if (!unit.bodyChecksum.empty())
        line += " body=" + unit.bodyChecksum;
    // design= is written only when it differs from body=; when it is left out, DesignBase falls
    // back to the body checksum.
    if (!unit.designChecksum.empty() && unit.designChecksum != unit.bodyChecksum)
        line += " design=" + unit.designChecksum;
    if (!unit.textChecksum.empty())
        line += " text=" + unit.textChecksum;
    if (!unit.firstLine.empty())
        line += " first=" + unit.firstLine;
    if (!unit.lineAbove.empty())
        line += " above=" + unit.lineAbove;
    if (!unit.next.empty())
        line += " next=" + unit.next;
    // Units other than the introduction end with CR LF, whatever line ends the sketch itself uses.
    if (unit.kind != CSketchUnit::Kind::Intro)
        line += "\r\n";
    return line;
}
