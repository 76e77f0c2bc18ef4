#pragma once

#include <string>
#include <string_view>

/// The short checksums the generator writes beside each piece of the
/// generated section, so that a later update sees what the maker changed in
/// the sketch since. They are 8 hex digits: enough to notice an edit, short
/// enough to sit on a comment line.
namespace SketchChecksum {

/// A function body as the design and the sketch compare it: line ends
/// without CR, and without the line ends around it, which the template adds.
/// An editor that saves LF for CR LF changes nothing the maker wrote.
std::string NormalizedBody(std::string_view body);

/// Of a body, after NormalizedBody.
std::string OfBody(std::string_view body);

/// Of generated text the maker is not meant to edit (a screen's function,
/// the text around a body): white space is left out, so re-indenting or
/// blank lines do not count as edits that would be lost.
std::string OfText(std::string_view text);

} // namespace SketchChecksum
