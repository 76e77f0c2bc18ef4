#include "panels/menupage.h"

#include "model/graphicobject.h"
#include "model/graphicobjectmenu.h"

#include <algorithm>
#include <utility>

namespace {

/// Opening and closing mark around the current item for a selection type.
std::pair<const char*, const char*> SelectionMarks(int selectionType)
{
    switch (selectionType) {
    case 1: return { "<", ">" };
    case 2: return { ">", "" };
    default: return { "[", "]" };
    }
}

} // namespace

std::vector<std::string> MenuPageLines(const CGraphicObject& menu, int selectedLine, int currentItem, int selectionType)
{
    // A 20 x 4 display shows three item rows under the title, a 16 x 2 one.
    const bool large = menu.m_displayType == 1;
    const int columns = large ? 20 : 16;
    const int rowsPerPage = large ? 3 : 1;
    const int itemCount = int(menu.m_items.size());
    const int pages = std::max(1, (itemCount + rowsPerPage - 1) / rowsPerPage);

    const int selected = selectedLine < 0 ? 0 : selectedLine;
    if (selected >= itemCount)
        return {};
    const int page = selected / rowsPerPage;

    const std::string pageText = std::to_string(page + 1) + "/" + std::to_string(pages);
    std::string title = menu.m_params.GetText(MenuParam::Title);
    title.resize(size_t(std::max(0, columns - int(pageText.size()))), ' ');

    std::vector<std::string> lines;
    lines.push_back(title + pageText);
    const auto [open, close] = SelectionMarks(selectionType);
    for (int row = 0; row < rowsPerPage; ++row) {
        const int index = page * rowsPerPage + row;
        if (index >= itemCount)
            lines.emplace_back();
        else if (const CMenuItemEntry& item = menu.m_items[size_t(index)]; item.value.IsValue())
            // The value sits at the row's right edge, as the device draws it.
            lines.push_back(MenuRowText(item.text, item.value, columns, open, close, index == currentItem, false));
        else if (index == currentItem)
            lines.push_back(open + menu.m_items[size_t(index)].text + close);
        else
            lines.push_back(" " + menu.m_items[size_t(index)].text);
    }
    return lines;
}
