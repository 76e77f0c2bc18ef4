#include "model/screenlinemarks.h"

#include "model/previewdrawing.h"
#include "model/screenfields.h"

CMarkedLine MarkLaidOutLine(std::string_view line, int columns)
{
    const CScreenLine parsed = ParseScreenLine(line);
    if (!parsed.error.empty())
        return { PreviewDrawing::FitToColumns(line, columns), {} };
    CMarkedLine marked { PreviewDrawing::FitToColumns(parsed.cells, columns), {} };
    marked.marks.resize(marked.text.size(), LcdCellMark::None);
    for (int column = 0; column < int(marked.marks.size()); ++column)
        if (parsed.IsField(column))
            marked.marks[size_t(column)] = LcdCellMark::Field;
    return marked;
}

std::vector<LcdCellMark> MarkTypedLine(std::string_view line)
{
    std::vector<LcdCellMark> marks(line.size(), LcdCellMark::None);
    for (size_t at = 0; at < line.size();) {
        if (line[at] != '{') {
            ++at;
        } else if (at + 1 < line.size() && line[at + 1] == '{') {
            at += 2;
        } else if (const size_t close = line.find('}', at); close == std::string_view::npos) {
            // Later braces are unclosed as well, so each gets its warning.
            marks[at++] = LcdCellMark::Warning;
        } else {
            // The parser reads a brace up to the next `}` as one field; read
            // alone, that piece is valid exactly when it is one.
            const bool valid = ParseScreenLine(line.substr(at, close - at + 1)).error.empty();
            for (size_t i = at; i <= close; ++i)
                marks[i] = valid ? LcdCellMark::Field : LcdCellMark::None;
            if (!valid)
                marks[at] = LcdCellMark::Warning;
            at = close + 1;
        }
    }
    return marks;
}
