/*
 * Stacks pages over one area and shows one at a time, handing the shown page and its measured
 * height to the scroller inherited from the overflow pane. AddPage measures each page once as it
 * joins. ShowPage resets the scroller before switching, so the leaving page's children are back at
 * their placed positions. LayoutPages sizes every page and tells the scroller whether the shown
 * page scrolls and how much room it has.
 */
#include "darkkit/blackswitchpanel.h"

#include "darkkit/panelcontent.h"

#include <algorithm>

CBlackSwitchPanel::CBlackSwitchPanel(QWidget* parent)
    : CBlackOverflowPane(parent)
{
}

bool CBlackSwitchPanel::AddPage(CBlackPaneDlg* page)
{
    // Null, duplicate and overflowing requests are refused before the parent is changed, so a
    // refused page stays where it was.
    if (!page || PageCount() >= kMaxPages)
        return false;
    if (std::any_of(m_pages.cbegin(), m_pages.cend(), [page](const PageSlot& s) { return s.page == page; }))
        return false;
    page->setParent(this);
    page->hide();
    // The height is taken only here, so children moved later are not reflected in it.
    m_pages.append(PageSlot { page, MeasurePanelContent(page, kContentMargin) });
    if (m_current < 0)
        ShowPage(0);
    else
        LayoutPages();
    return true;
}

void CBlackSwitchPanel::ShowPage(int index)
{
    if (index < 0 || index >= PageCount())
        return;
    // Each page is shown from its top; the one leaving gets its controls
    // back where it placed them.
    Scroller().Reset();
    if (CBlackPaneDlg* old = Page(m_current); old && m_current != index)
        old->hide();
    m_current = index;
    Scroller().SetContent(Page(m_current), CurrentContent());
    LayoutPages();
    if (CBlackPaneDlg* page = Page(m_current))
        page->show();
}

CBlackPaneDlg* CBlackSwitchPanel::Page(int index) const
{
    return index >= 0 && index < PageCount() ? m_pages[index].page.data() : nullptr;
}

int CBlackSwitchPanel::PageContentHeight(int index) const
{
    return index >= 0 && index < PageCount() ? m_pages[index].contentHeight : kUnmeasuredHeight;
}

void CBlackSwitchPanel::SetOverflow(bool allowed)
{
    if (allowed == m_overflowAllowed)
        return;
    m_overflowAllowed = allowed;
    LayoutPages();
}

int CBlackSwitchPanel::CurrentContent() const
{
    return PageContentHeight(m_current);
}

void CBlackSwitchPanel::LayoutPages()
{
    const int pageWidth = m_overflowAllowed ? width() - kStripWidth : width();
    // The page must exceed the pane by more than the slack to scroll. Only the shown page gives up
    // the bar's height, while every page loses the strip's width whenever overflow is allowed.
    const bool scrolls = m_overflowAllowed && Page(m_current) && CurrentContent() - height() > kOverflowSlack;
    for (int i = 0; i < PageCount(); ++i) {
        if (CBlackPaneDlg* page = Page(i))
            page->setGeometry(0, 0, pageWidth, i == m_current && scrolls ? height() - kBarHeight : height());
    }
    Scroller().SetScrolls(scrolls, scrolls ? height() - kBarHeight : height());
    update();
}

void CBlackSwitchPanel::resizeEvent(QResizeEvent* event)
{
    CBlackPaneDlg::resizeEvent(event);
    LayoutPages();
}
