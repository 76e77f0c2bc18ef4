#include "app/menuloomapp.h"

#include "app/applicationicon.h"
#include "app/documentcommands.h"
#include "app/mainframe.h"
#include "app/splashwnd.h"
#include "model/menuloomdoc.h"
#include "platform/programfolder.h"
#include "platform/settings.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

namespace {

/// The project the command line names: the first argument after the
/// program's own name that is not an option, made absolute so that Save and
/// the recent-file list do not depend on the folder the program started in.
/// The file manager's Open passes exactly one.
QString ProjectToOpen(const QStringList& arguments)
{
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (!arguments[i].startsWith(QLatin1Char('-')))
            return QFileInfo(arguments[i]).absoluteFilePath();
    }
    return {};
}

} // namespace

CMenuloomApp::CMenuloomApp(QObject* parent)
    : QObject(parent)
{
}

CMenuloomApp::~CMenuloomApp()
{
    // The window refers to the document; it goes first.
    m_editors.reset();
    m_frame.reset();
    m_document.reset();
}

bool CMenuloomApp::InitInstance(const QStringList& arguments, bool showSplash)
{
    Settings::SetProgramPath(QDir::toNativeSeparators(ProgramFolder()));
    m_commandLine = arguments;
    QApplication::setWindowIcon(ApplicationIcon());

    CSplashWnd::EnableSplashScreen(showSplash);
    CSplashWnd::ShowSplashScreen(nullptr);

    m_document = std::make_unique<CMenuloomDoc>();
    m_frame = std::make_unique<CMainFrame>(*m_document, m_dialogs);
    m_editors = std::make_unique<CDesignerEditors>(m_document->Design(), m_frame.get());
    connect(m_document.get(), &CMenuloomDoc::EditorRequested, this,
        [this](const CEditorRequest& request) { m_editors->Open(request); });
    m_document->NewDocument();
    m_frame->ShowAsPlaced();
    if (CSplashWnd* splash = CSplashWnd::Current())
        splash->raise();
    // A project named on the command line opens over the new one; when it
    // cannot be opened the user is told as for File > Open, and the new
    // project stays.
    const QString project = ProjectToOpen(arguments);
    if (!project.isEmpty())
        m_frame->Commands().OpenFile(project);
    return true;
}
