/*
 * Composes the marked section of a generated sketch and the checksums each marker carries. The
 * constructor splits the template's introduction into the rest of the start marker's line and the
 * text below it. AddDeclarations, AddScreen and AddCode then queue pieces, each with a CSketchUnit
 * recording its kind and checksums of its text, its body or the line above it. Finish must come
 * last, because only when every piece is known can each unit name its successor. SplitFunction and
 * FunctionTextChecksum cut a function at its braces the same way for the generator when it puts
 * back a kept body.
 */
#include "generator/sectionwriter.h"

#include "generator/codebody.h"
#include "generator/sketchchecksum.h"

using namespace SketchMarkers;

bool SplitFunction(std::string_view function, CFunctionParts& parts)
{
    const std::optional<CBodySpan> span = FindFunctionBody(function);
    if (!span)
        return false;
    // For "void f() { x; }" the braces sit at 9 and 14. That gives head "void f() {", body " x; "
    // and tail "}".
    parts.head = function.substr(0, span->open + 1);
    parts.body = function.substr(span->open + 1, span->close - span->open - 1);
    parts.tail = function.substr(span->close);
    return true;
}

std::string FunctionTextChecksum(const CFunctionParts& parts)
{
    // Only the text around the body is summed, so an edit inside the body leaves this checksum
    // unchanged.
    return SketchChecksum::OfText(std::string(parts.head) + std::string(parts.tail));
}

CSectionWriter::CSectionWriter(std::string_view introduction)
{
    // Without a newline the whole introduction stays on the start marker's line and nothing is
    // below it. With one, the newline stays on the marker's line.
    const size_t lineEnd = introduction.find('\n');
    m_startLineRest = lineEnd == std::string_view::npos ? introduction : introduction.substr(0, lineEnd + 1);
    m_introContent = lineEnd == std::string_view::npos ? std::string_view() : introduction.substr(lineEnd + 1);
    m_intro.textChecksum = SketchChecksum::OfText(m_introContent);
    m_intro.firstLine = FirstLineChecksum(m_introContent);
}

void CSectionWriter::StartLine(std::string& text)
{
    // Adds CRLF only when the text does not already end a line, so each marker starts a line of
    // its own. An empty text gets nothing.
    if (!text.empty() && text.back() != '\n')
        text += "\r\n";
}

void CSectionWriter::AddPiece(CSketchUnit unit, std::string_view fragment)
{
    // Counts the whitespace-only lines at the start: blank moves past each one and stops at the
    // first line holding anything else. For "\n  \r\nint x;" blank ends at 5, so both blank lines
    // go above the marker.
    size_t blank = 0;
    for (size_t lineEnd = fragment.find('\n'); lineEnd != std::string_view::npos;
         lineEnd = fragment.find('\n', blank)) {
        if (fragment.substr(blank, lineEnd - blank).find_first_not_of(" \t\r") != std::string_view::npos)
            break;
        blank = lineEnd + 1;
    }
    // An unterminated trailing blank line is not counted and stays in content.
    m_pieces.push_back({ std::move(unit), std::string(fragment.substr(0, blank)), std::string(fragment.substr(blank)) });
}

void CSectionWriter::AddDeclarations(std::string_view declarations, const std::string& designChecksum)
{
    CSketchUnit unit;
    unit.kind = CSketchUnit::Kind::Declarations;
    unit.bodyChecksum = SketchChecksum::OfBody(declarations);
    unit.designChecksum = designChecksum;
    // Their first line is the maker's; the line above them is generated.
    unit.lineAbove = LastLineChecksum(m_pieces.empty() ? std::string_view(m_introContent) : m_pieces.back().content);
    // The declarations are kept whole, with no blank lines split off, so their first line stays
    // the maker's.
    m_pieces.push_back({ std::move(unit), {}, std::string(declarations) });
}

void CSectionWriter::AddScreen(const std::string& textId, std::string_view fragment)
{
    CSketchUnit unit;
    unit.kind = CSketchUnit::Kind::Screen;
    unit.name = textId;
    AddPiece(std::move(unit), fragment);
    CPiece& piece = m_pieces.back();
    // A screen has no body, so it is compared by its whole text.
    piece.unit.textChecksum = SketchChecksum::OfText(piece.content);
    piece.unit.firstLine = FirstLineChecksum(piece.content);
}

void CSectionWriter::AddCode(const std::string& name, int32_t blockId, std::string_view fragment,
    std::string_view body, const std::string& designChecksum)
{
    CSketchUnit unit;
    unit.kind = CSketchUnit::Kind::Code;
    unit.name = name;
    unit.blockId = blockId;
    AddPiece(std::move(unit), fragment);
    CPiece& piece = m_pieces.back();
    piece.unit.firstLine = FirstLineChecksum(piece.content);
    CFunctionParts parts;
    // The body checksum is kept only when the fragment's body, once normalized, matches the body
    // it was filled with. In that case the text checksum covers head and tail only.
    if (SplitFunction(piece.content, parts)
        && SketchChecksum::NormalizedBody(parts.body) == SketchChecksum::NormalizedBody(body)) {
        piece.unit.bodyChecksum = SketchChecksum::OfBody(parts.body);
        piece.unit.designChecksum = designChecksum;
        piece.unit.textChecksum = FunctionTextChecksum(parts);
    } else {
        // A template without braces, or code whose braces do not pair up
        // and so reaches past its function: no body can be told apart, and
        // the text is all there is to compare.
        piece.unit.textChecksum = SketchChecksum::OfText(piece.content);
    }
}

std::string CSectionWriter::Finish()
{
    // Each marker names the piece after it, and the last one names "end". A marker deleted,
    // doubled or moved then shows up when the section is read back.
    m_intro.next = m_pieces.empty() ? "end" : UnitKey(m_pieces.front().unit);
    for (size_t i = 0; i < m_pieces.size(); ++i)
        m_pieces[i].unit.next = i + 1 < m_pieces.size() ? UnitKey(m_pieces[i + 1].unit) : "end";
    std::string text = MarkerLine(m_intro);
    // The start marker's line is completed before the introduction's content is added.
    text += m_startLineRest;
    StartLine(text);
    text += m_introContent;
    for (const CPiece& piece : m_pieces) {
        StartLine(text);
        // Blank lines go above the marker, so the marker sits right over the text it names.
        text += piece.leadingBlankLines;
        StartLine(text);
        text += MarkerLine(piece.unit);
        text += piece.content;
    }
    // The end marker records the checksum of the line above it, and leaves out the field when that
    // checksum is empty.
    const std::string above
        = LastLineChecksum(m_pieces.empty() ? std::string_view(m_introContent) : m_pieces.back().content);
    text += kEnd;
    if (!above.empty())
        text += " above=" + above;
    return text;
}
