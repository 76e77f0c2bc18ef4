#pragma once

// Clicks a link of the page a QTextBrowser shows the way a user does: where
// the link's text is drawn, after scrolling it into view.

#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>

#include <optional>

/// Every link target of the page, in document order.
inline QStringList PageLinks(const QTextBrowser& browser)
{
    QStringList links;
    for (QTextBlock block = browser.document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.isAnchor() && !format.anchorHref().isEmpty())
                links << format.anchorHref();
        }
    }
    return links;
}

/// Where the n-th link to href is drawn, in viewport coordinates, once it
/// is scrolled into view; nothing when the page has no such link.
inline std::optional<QPoint> LinkPoint(QTextBrowser& browser, const QString& href, int occurrence = 0)
{
    for (QTextBlock block = browser.document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isAnchor() || fragment.charFormat().anchorHref() != href)
                continue;
            if (occurrence-- > 0)
                continue;
            // The middle of the link's first character, which is on the
            // link's first line even when the link wraps.
            QTextCursor first(browser.document());
            first.setPosition(fragment.position());
            QTextCursor second(browser.document());
            second.setPosition(fragment.position() + 1);
            browser.setTextCursor(second);
            browser.ensureCursorVisible();
            const QRect left = browser.cursorRect(first);
            const QRect right = browser.cursorRect(second);
            return QPoint((left.left() + right.left()) / 2, left.center().y());
        }
    }
    return std::nullopt;
}

/// Clicks the link; false when the page has no such link.
inline bool ClickLink(QTextBrowser& browser, const QString& href, int occurrence = 0)
{
    const std::optional<QPoint> point = LinkPoint(browser, href, occurrence);
    if (!point)
        return false;
    QTest::mouseClick(browser.viewport(), Qt::LeftButton, {}, *point);
    return true;
}
