#pragma once

#include "darkkit/blackoverflowpane.h"

#include <QList>
#include <QPointer>

/// A pane showing one of several pages (such as the block palette), all
/// placed over each other. A page taller than the pane is scrolled with the
/// strip on the right and the bar at the bottom; the strip's room is kept
/// free on every page, so switching pages does not shift their controls.
class CBlackSwitchPanel : public CBlackOverflowPane {
    Q_OBJECT
public:
    explicit CBlackSwitchPanel(QWidget* parent = nullptr);

    /// Takes the page as a hidden child and measures it; the first page
    /// added is shown. Returns false (and leaves the page alone) when the
    /// page is null, already added, or the panel is full.
    bool AddPage(CBlackPaneDlg* page);
    /// Shows the page and hides the one shown before; ignored outside the
    /// pages.
    void ShowPage(int index);
    /// Index of the page shown, -1 before any page is added.
    int CurrentPage() const { return m_current; }
    int PageCount() const { return static_cast<int>(m_pages.size()); }
    CBlackPaneDlg* Page(int index) const;
    /// Bottom of the page's lowest child plus a margin, as measured when it
    /// was added.
    int PageContentHeight(int index) const;

    /// Whether a too-tall page scrolls (true) or is cut off (false). While
    /// allowed, the pages leave the strip on the right free.
    void SetOverflow(bool allowed);
    bool OverflowAllowed() const { return m_overflowAllowed; }

    /// True while the page shown gives up room to the strip and the bar.
    bool PageScrolls() const { return Scroller().Scrolls(); }


    static constexpr int kMaxPages = 50;
    static constexpr int kUnmeasuredHeight = 100;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct PageSlot {
        QPointer<CBlackPaneDlg> page;
        int contentHeight = kUnmeasuredHeight;
    };

    void LayoutPages();
    int CurrentContent() const;

    QList<PageSlot> m_pages;
    int m_current = -1;
    bool m_overflowAllowed = true;
};
