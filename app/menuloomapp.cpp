#include "app/menuloomapp.h"

#include "app/mainframe.h"
#include "app/splashwnd.h"
#include "model/menuloomdoc.h"
#include "platform/programfolder.h"
#include "platform/settings.h"

#include <QDir>

CMenuloomApp::CMenuloomApp(QObject* parent)
    : QObject(parent)
{
}

CMenuloomApp::~CMenuloomApp()
{
    // The window refers to the document; it goes first.
    if (BlockEditors() == m_editors.get())
        SetBlockEditors(nullptr);
    m_editors.reset();
    m_frame.reset();
    m_document.reset();
}

bool CMenuloomApp::InitInstance(const QStringList& arguments, bool showSplash)
{
    Settings::SetProgramPath(QDir::toNativeSeparators(ProgramFolder()));
    // Arguments never open a project: a start always begins with a new one.
    m_commandLine = arguments;

    CSplashWnd::EnableSplashScreen(showSplash);
    CSplashWnd::ShowSplashScreen(nullptr);

    m_document = std::make_unique<CMenuloomDoc>();
    m_frame = std::make_unique<CMainFrame>(*m_document, m_dialogs);
    m_editors = std::make_unique<CDesignerEditors>(m_document->Design(), m_frame.get());
    SetBlockEditors(m_editors.get());
    m_document->NewDocument();
    m_frame->ShowAsPlaced();
    if (CSplashWnd* splash = CSplashWnd::Current())
        splash->raise();
    return true;
}
