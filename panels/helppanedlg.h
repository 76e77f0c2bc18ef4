#pragma once

#include "darkkit/blackpanedlg.h"

class QTextBrowser;
class QUrl;

/// The quick-help pane: short HTML pages from the help folder beside the
/// program, and links inside them that run program commands.
class CHelpPaneDlg : public CBlackPaneDlg {
    Q_OBJECT
public:
    explicit CHelpPaneDlg(QWidget* parent = nullptr);

    /// Shows a page by file name (no folder, with or without extension).
    /// A missing page falls back to the start page; asking for the page
    /// already shown does not reload it.
    void ShowPage(const QString& page);
    /// The full path of the page last asked for.
    QString CurrentPage() const { return m_currentPage; }

    /// Acts on a clicked link. Returns true when the link is left to the
    /// system (web and mail addresses), false when the pane consumed it.
    bool HandleLink(const QString& link);

    QTextBrowser* Browser() const { return m_html; }

signals:
    void ManualRequested();
    /// A command the pane sends to the main window (Save As, the browser).
    void CommandRequested(int commandId);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    /// The link as written in the page, from the address the view reports.
    QString LinkText(const QUrl& url) const;
    void OnAnchorClicked(const QUrl& url);

    QTextBrowser* m_html = nullptr;
    QString m_currentPage;
};
