#include "generator/sectionwriter.h"

#include "generator/codebody.h"
#include "generator/sketchchecksum.h"

using namespace SketchMarkers;

bool SplitFunction(std::string_view function, CFunctionParts& parts)
{
    const std::optional<CBodySpan> span = FindFunctionBody(function);
    if (!span)
        return false;
    parts.head = function.substr(0, span->open + 1);
    parts.body = function.substr(span->open + 1, span->close - span->open - 1);
    parts.tail = function.substr(span->close);
    return true;
}

std::string FunctionTextChecksum(const CFunctionParts& parts)
{
    return SketchChecksum::OfText(std::string(parts.head) + std::string(parts.tail));
}

CSectionWriter::CSectionWriter(std::string_view introduction)
{
    const size_t lineEnd = introduction.find('\n');
    const std::string_view startLineRest
        = lineEnd == std::string_view::npos ? introduction : introduction.substr(0, lineEnd + 1);
    const std::string_view content
        = lineEnd == std::string_view::npos ? std::string_view() : introduction.substr(lineEnd + 1);
    CSketchUnit intro;
    intro.textChecksum = SketchChecksum::OfText(content);
    m_text = MarkerLine(intro);
    m_text += startLineRest;
    StartLine();
    m_text += content;
}

void CSectionWriter::StartLine()
{
    if (!m_text.empty() && m_text.back() != '\n')
        m_text += "\r\n";
}

std::string_view CSectionWriter::TakeLeadingBlankLines(std::string_view fragment)
{
    StartLine();
    size_t blank = 0;
    for (size_t lineEnd = fragment.find('\n'); lineEnd != std::string_view::npos;
         lineEnd = fragment.find('\n', blank)) {
        if (fragment.substr(blank, lineEnd - blank).find_first_not_of(" \t\r") != std::string_view::npos)
            break;
        blank = lineEnd + 1;
    }
    m_text += fragment.substr(0, blank);
    StartLine();
    return fragment.substr(blank);
}

void CSectionWriter::AddDeclarations(std::string_view declarations, const std::string& designChecksum)
{
    StartLine();
    CSketchUnit unit;
    unit.kind = CSketchUnit::Kind::Declarations;
    unit.bodyChecksum = SketchChecksum::OfBody(declarations);
    unit.designChecksum = designChecksum;
    m_text += MarkerLine(unit);
    m_text += declarations;
}

void CSectionWriter::AddScreen(const std::string& textId, std::string_view fragment)
{
    const std::string_view content = TakeLeadingBlankLines(fragment);
    CSketchUnit unit;
    unit.kind = CSketchUnit::Kind::Screen;
    unit.name = textId;
    unit.textChecksum = SketchChecksum::OfText(content);
    m_text += MarkerLine(unit);
    m_text += content;
}

void CSectionWriter::AddCode(const std::string& name, int32_t blockId, std::string_view fragment,
    std::string_view body, const std::string& designChecksum)
{
    const std::string_view content = TakeLeadingBlankLines(fragment);
    CSketchUnit unit;
    unit.kind = CSketchUnit::Kind::Code;
    unit.name = name;
    unit.blockId = blockId;
    CFunctionParts parts;
    if (SplitFunction(content, parts)
        && SketchChecksum::NormalizedBody(parts.body) == SketchChecksum::NormalizedBody(body)) {
        unit.bodyChecksum = SketchChecksum::OfBody(parts.body);
        unit.designChecksum = designChecksum;
        unit.textChecksum = FunctionTextChecksum(parts);
    } else {
        // A template without braces, or code whose braces do not pair up
        // and so reaches past its function: no body can be told apart, and
        // the text is all there is to compare.
        unit.textChecksum = SketchChecksum::OfText(content);
    }
    m_text += MarkerLine(unit);
    m_text += content;
}

std::string CSectionWriter::Finish()
{
    return std::move(m_text) + std::string(kEnd);
}
