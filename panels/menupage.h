#pragma once

#include <string>
#include <vector>

class CGraphicObject;

/// The text a menu shows on the display while one of its lines is selected:
/// the title with the page number at the right edge, then the rows of the
/// page that holds the selected line, the current item between the marks of
/// the selection type. The generated program pages through its items the
/// same way, so the editor's preview has to agree with it row for row.
///
/// selectedLine is the selected list line (-1 for none, which shows the
/// first page); currentItem is the item drawn with the marks (-1 for none).
/// Returns the display lines, title first, unpadded; empty when the
/// selected line holds no item, in which case the preview keeps what it
/// shows.
std::vector<std::string> MenuPageLines(
    const CGraphicObject& menu, int selectedLine, int currentItem, int selectionType);
