#include "panels/helppanedlg.h"

#include "darkkit/commandids.h"
#include "darkkit/darktheme.h"
#include "platform/programfolder.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>

CHelpPaneDlg::CHelpPaneDlg(QWidget* parent)
    : CBlackPaneDlg(parent)
{
    m_html = new QTextBrowser(this);
    m_html->setObjectName(QStringLiteral("helpView"));
    m_html->setFrameShape(QFrame::NoFrame);
    ApplyDarkFieldColours(m_html);
    // Every click comes to the pane first: some links are commands, and
    // web links belong in the system browser, not in this small view.
    m_html->setOpenLinks(false);
    m_html->setOpenExternalLinks(false);
    m_html->setHtml(QStringLiteral("<body>Missing Help file</body>"));
    m_html->setGeometry(rect());
    connect(m_html, &QTextBrowser::anchorClicked, this, &CHelpPaneDlg::OnAnchorClicked);
    ShowPage(QStringLiteral("index.htm"));
}

void CHelpPaneDlg::resizeEvent(QResizeEvent* event)
{
    CBlackPaneDlg::resizeEvent(event);
    if (m_html)
        m_html->setGeometry(0, 0, width(), height());
}

void CHelpPaneDlg::ShowPage(const QString& page)
{
    if (!m_html)
        return;
    const QString folder = DataFolder();
    QString path = page.startsWith(QLatin1String("Plugins")) ? folder + QLatin1Char('/') + page
                                                              : folder + QLatin1String("/help/") + page;
    // Case-sensitive on purpose: a page named X.HTM is looked up as X.HTM.html.
    if (!path.endsWith(QLatin1String("html")) && !path.endsWith(QLatin1String(".htm")))
        path += QLatin1String(".html");
    if (!QFileInfo(path).isFile())
        path = folder + QLatin1String("/help/index.htm");
    // Without even a start page the view keeps what it shows rather than
    // going blank.
    if (path != m_currentPage && QFileInfo(path).isFile())
        m_html->setSource(QUrl::fromLocalFile(path), QTextDocument::HtmlResource);
    m_currentPage = path;
}

bool CHelpPaneDlg::HandleLink(const QString& link)
{
    if (link.isEmpty())
        return false;
    for (const char* scheme : { "http:", "mailto:", "https:" }) {
        if (link.startsWith(QLatin1String(scheme), Qt::CaseInsensitive))
            return true;
    }
    if (link.startsWith(QLatin1String("command:"), Qt::CaseInsensitive)) {
        // The number is read and the click consumed; running arbitrary
        // command ids from a page is not offered.
        [[maybe_unused]] const int commandId = link.mid(8).toInt();
        return false;
    }
    if (link == QLatin1String("manual"))
        emit ManualRequested();
    else if (link == QLatin1String("browser"))
        emit CommandRequested(CommandId::ShowBrowser);
    else if (link == QLatin1String("save"))
        emit CommandRequested(CommandId::SaveProjectAs);
    else if (link == QLatin1String("print"))
        ;
    else if (link == QLatin1String("quicktutorial"))
        emit CommandRequested(CommandId::ShowTutorial);
    else
        ShowPage(link);
    return false;
}

QString CHelpPaneDlg::LinkText(const QUrl& url) const
{
    // The view resolves a link against the page that holds it before it
    // reports the click: href="save" arrives as file:///.../help/save. The
    // rules above are about the text as written, so a link into the page's
    // own folder is turned back into its relative form.
    if (!url.isLocalFile() || m_currentPage.isEmpty())
        return url.toString();
    const QString pageFolder = QFileInfo(m_currentPage).absolutePath();
    const QString target = url.toLocalFile();
    if (!target.startsWith(pageFolder + QLatin1Char('/')))
        return url.toString();
    return QDir(pageFolder).relativeFilePath(target);
}

void CHelpPaneDlg::OnAnchorClicked(const QUrl& url)
{
    if (HandleLink(LinkText(url))) {
        QDesktopServices::openUrl(url);
        return;
    }
    if (url.hasFragment())
        m_html->scrollToAnchor(url.fragment());
}
