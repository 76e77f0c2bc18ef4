#pragma once

#include <string>
#include <string_view>
#include <vector>

/// The text mechanics of the generator: placeholders are plain tokens
/// replaced left to right, sections are cut out of a template and repeated
/// once per list element.
namespace TemplateText {

/// Replaces every non-overlapping occurrence of token, left to right; the
/// inserted value is not searched again. An empty token replaces nothing.
void ReplaceAll(std::string& text, std::string_view token, std::string_view value);

/// The first section from the start marker to the first end marker after
/// it, both included; to the end of the text when the end marker is
/// missing; empty when the start marker is missing.
std::string ExtractSection(const std::string& text, std::string_view startMarker, std::string_view endMarker);

/// Cuts the section out of the text, leaving the loop marker, and puts one
/// copy per element there, each filled by `fill`. With the start marker
/// missing the text stays as it is, except that a loop marker written into
/// the template itself receives the (empty-section) list.
template <typename Element, typename Fill>
void RepeatSection(std::string& text, std::string_view startMarker, std::string_view endMarker,
    std::string_view loopMarker, const std::vector<Element>& elements, Fill fill)
{
    std::string section = ExtractSection(text, startMarker, endMarker);
    ReplaceAll(text, section, loopMarker);
    ReplaceAll(section, startMarker, "");
    ReplaceAll(section, endMarker, "");
    std::string list;
    for (const Element& element : elements) {
        std::string copy = section;
        fill(copy, element);
        list += copy;
    }
    ReplaceAll(text, loopMarker, list);
}

/// A byte string made safe inside a C string literal: quotes, backslashes,
/// control characters and bytes outside ASCII become escapes (octal, which
/// cannot run into a following digit or letter).
std::string EscapeForCString(std::string_view text);

/// Windows-1252 text made safe inside XML that declares itself UTF-8: the
/// five markup characters become entities and every byte outside ASCII a
/// character reference, so the file stays valid whatever the bytes.
std::string XmlEscaped(std::string_view text);

/// A name as the C compiler accepts it: accented Windows-1252 letters become
/// their plain letters (É -> E, ß -> ss), any other character that cannot
/// stand in an identifier becomes "_", and a leading digit gets a "_" in
/// front. Identifiers made from labels keep letters like these, which the
/// avr compiler refuses; applying it twice changes nothing.
std::string CodeIdentifier(std::string_view name);

/// Lower-case ASCII letters.
std::string LowerAscii(std::string_view text);

/// Whether a text's lines mostly end in CR LF rather than a bare LF; a text
/// without line ends counts as CR LF, the line end the generator writes.
bool MostlyCrLf(std::string_view text);
/// The text with every line end, CR LF or a bare LF, made the same.
std::string WithLineEnds(std::string_view text, bool crlf);

} // namespace TemplateText
