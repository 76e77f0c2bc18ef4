#include "panels/panedlg.h"

#include "darkkit/dialogunits.h"
#include "model/blocktypes.h"
#include "model/designgraph.h"
#include "platform/programfolder.h"

#include <QFontMetrics>

namespace {

struct PaletteEntry {
    const char* caption;
    int blockType;
};

constexpr PaletteEntry kHardwareEntries[] = {
    { "LCD Display I2C", BlockType::Display },
    { "Rotary Encoder", BlockType::Rotary },
    { "Button", BlockType::Button },
};

constexpr PaletteEntry kFrameworkEntries[] = {
    { "Menu", BlockType::Menu },
    { "Screen", BlockType::Screen },
    { "StartUp", BlockType::StartUp },
    { "Empty Function", BlockType::EmptyFunction },
    { "Code", BlockType::Code },
};

constexpr int kListGap = 6;

} // namespace

CPaneDlg::CPaneDlg(QWidget* parent)
    : CBlackPaneDlg(parent)
    , m_defaultIcon(DataFolder() + QStringLiteral("/plugin.png"))
{
    setObjectName(QStringLiteral("palettePage"));
    // The lists stand where the page's design puts them, so the switch
    // panel measures the page's full height before the first resize.
    const CDialogUnits units(font());
    resize(units.Rect(0, 0, 148, 188).size());
    m_hardwareList = new CPaletteList(QStringLiteral("Hardware Setup"), this);
    m_hardwareList->setObjectName(QStringLiteral("hardwareList"));
    m_hardwareList->setGeometry(units.Rect(7, 7, 134, 84));
    m_frameworkList = new CPaletteList(QStringLiteral("Framework Blocks"), this);
    m_frameworkList->setObjectName(QStringLiteral("frameworkList"));
    m_frameworkList->setGeometry(units.Rect(7, 97, 134, 78));
    BuildItems();
    // Tall enough for every item from the start: the switch panel measures
    // the page before it is ever shown.
    resize(width(), FullHeight());
    LayoutLists();
}

QPixmap CPaneDlg::ItemIcon(int blockType) const
{
    const QString path = CDesignGraph::IconPath(blockType);
    QPixmap icon;
    if (!path.isEmpty())
        icon.load(path);
    if (icon.isNull())
        icon = m_defaultIcon.copy();
    return icon;
}

void CPaneDlg::BuildItems()
{
    const auto fill = [this](CPaletteList* list, const auto& entries) {
        list->Clear();
        for (const PaletteEntry& entry : entries)
            list->AddItem(
                CPaletteItem { QString::fromLatin1(entry.caption), ItemIcon(entry.blockType), entry.blockType });
    };
    fill(m_hardwareList, kHardwareEntries);
    fill(m_frameworkList, kFrameworkEntries);
}

void CPaneDlg::SetDragStarter(const CPaletteList::DragStarter& starter)
{
    m_hardwareList->SetDragStarter(starter);
    m_frameworkList->SetDragStarter(starter);
}

int CPaneDlg::FullHeight() const
{
    const int top = m_hardwareList->y();
    return top + m_hardwareList->FullHeight() + kListGap + m_frameworkList->FullHeight() + top;
}

void CPaneDlg::resizeEvent(QResizeEvent* event)
{
    CBlackPaneDlg::resizeEvent(event);
    LayoutLists();
}

void CPaneDlg::LayoutLists()
{
    // The upper list keeps the margins it was placed with. Each list gets
    // the room that shows all its items; a page too short for that shares
    // its room in proportion to what each list needs, so neither list is
    // left with a row or two behind a scroll bar while the other has room
    // to spare.
    const int width = qMax(kMinSize, this->width());
    const int height = qMax(kMinSize, this->height());
    const int left = m_hardwareList->x();
    const int top = m_hardwareList->y();
    const int listWidth = width - 2 * left;
    const int hardwareNeeds = m_hardwareList->FullHeight();
    const int frameworkNeeds = m_frameworkList->FullHeight();
    const int room = qMax(0, height - 2 * top - kListGap);
    int hardwareHeight = hardwareNeeds;
    int frameworkHeight = frameworkNeeds;
    if (room < hardwareNeeds + frameworkNeeds) {
        hardwareHeight = room * hardwareNeeds / qMax(1, hardwareNeeds + frameworkNeeds);
        frameworkHeight = room - hardwareHeight;
    }
    m_hardwareList->setGeometry(left, top, listWidth, hardwareHeight);
    m_frameworkList->setGeometry(m_frameworkList->x(), top + hardwareHeight + kListGap, listWidth, frameworkHeight);
}
