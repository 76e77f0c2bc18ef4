#include "generator/sketchlayout.h"

#include <charconv>

namespace {

using namespace SketchMarkers;

/// The kind of unit a line starts, if it is a marker line.
bool IsMarkerLine(std::string_view line, CSketchUnit::Kind& kind)
{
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
        if (key == "body")
            unit.bodyChecksum = value;
        else if (key == "design")
            unit.designChecksum = value;
        else if (key == "text")
            unit.textChecksum = value;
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
    const size_t end = sketch.find(kEnd, start + kStart.size());
    if (end == std::string_view::npos) {
        layout.missingMarker = kEnd;
        return layout;
    }
    layout.before = sketch.substr(0, start);
    layout.after = sketch.substr(end + kEnd.size());

    // The start line holds the introduction's checksum; the introduction
    // runs from the next line to the first marker line.
    const std::string_view section = sketch.substr(start, end - start);
    const size_t startLineEnd = section.find('\n');
    CSketchUnit intro;
    ReadMarkerWords(section.substr(kStart.size(), startLineEnd - kStart.size()), intro);
    intro.name.clear();
    layout.units.push_back(std::move(intro));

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
    layout.units.back().content = section.substr(contentStart);
    return layout;
}

std::string MarkerLine(const CSketchUnit& unit)
{
    std::string line(MarkerOf(unit.kind));
    if (!unit.name.empty() && unit.kind != CSketchUnit::Kind::Intro)
        line += " " + unit.name;
    if (unit.kind == CSketchUnit::Kind::Code)
        line += " id=" + std::to_string(unit.blockId);
    if (!unit.bodyChecksum.empty())
        line += " body=" + unit.bodyChecksum;
    if (!unit.designChecksum.empty() && unit.designChecksum != unit.bodyChecksum)
        line += " design=" + unit.designChecksum;
    if (!unit.textChecksum.empty())
        line += " text=" + unit.textChecksum;
    if (unit.kind != CSketchUnit::Kind::Intro)
        line += "\r\n";
    return line;
}
