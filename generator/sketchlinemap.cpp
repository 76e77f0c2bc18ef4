/*
 * Maps a sketch line number back to a place in the design. It walks up from that line to the
 * nearest marker. Below the declarations marker, the result is block 0 and the offset from the
 * marker. In a code block, the result is the block's id and the line counted from the function's
 * opening brace. Lines under the start, screen or end marker, marker lines themselves, and blocks
 * without an id give nothing.
 */
#include "generator/sketchlinemap.h"

#include "generator/sketchlayout.h"

#include <charconv>
#include <string>
#include <vector>

namespace {

using namespace SketchMarkers;

std::vector<std::string_view> Lines(std::string_view text)
{
    std::vector<std::string_view> lines;
    size_t start = 0;
    // Using <= keeps an empty last line after a final LF: "a\nb" gives two lines and "a\nb\n"
    // gives three.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

bool StartsWithMarker(std::string_view line, std::string_view marker)
{
    if (line.substr(0, marker.size()) != marker)
        return false;
    return line.size() == marker.size() || line[marker.size()] == ' ' || line[marker.size()] == '\t';
}

/// The id=N word of a code block's marker line; 0 without one.
int32_t MarkerBlockId(std::string_view line)
{
    const size_t at = line.find(" id=");
    int32_t id = 0;
    if (at != std::string_view::npos)
        std::from_chars(line.data() + at + 4, line.data() + line.size(), id);
    return id;
}

} // namespace

std::optional<CSketchCodeLine> CodeLineOfSketch(std::string_view sketch, int sketchLine)
{
    const std::vector<std::string_view> lines = Lines(sketch);
    if (sketchLine < 1 || size_t(sketchLine) > lines.size())
        return std::nullopt;
    const size_t target = size_t(sketchLine - 1);
    // i runs from target down to 0 inclusive; the test on the post-decrement stops the loop before
    // the unsigned index wraps.
    for (size_t i = target + 1; i-- > 0;) {
        const std::string_view line = lines[i];
        if (StartsWithMarker(line, kEnd))
            return std::nullopt;
        if (StartsWithMarker(line, kStart) || StartsWithMarker(line, kScreen))
            return std::nullopt;
        if (StartsWithMarker(line, kDeclarations))
            return i == target ? std::nullopt : std::optional<CSketchCodeLine>({ 0, int(target - i) });
        if (!StartsWithMarker(line, kCode))
            continue;
        const int32_t id = MarkerBlockId(line);
        if (id == 0 || i == target)
            return std::nullopt;
        // The body starts after the function's opening brace.
        size_t brace = i + 1;
        // The brace must stand alone on its line, with its CR already removed.
        while (brace < lines.size() && lines[brace] != "{")
            ++brace;
        if (brace >= lines.size())
            return std::nullopt;
        return CSketchCodeLine { id, target > brace ? int(target - brace) : 1 };
    }
    return std::nullopt;
}
