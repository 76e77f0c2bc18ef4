#include "app/menuloomapp.h"

#include "app/applicationicon.h"
#include "app/autosave.h"
#include "app/documentcommands.h"
#include "app/mainframe.h"
#include "app/recoverydlg.h"
#include "app/splashwnd.h"
#include "darkkit/blackmessagebox.h"
#include "model/menuloomdoc.h"
#include "model/recoverycopy.h"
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
    // A clean end removes the recovery copy; the window refers to the
    // document, so it goes before it.
    m_autosave.reset();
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
    m_autosave = std::make_unique<CAutosave>(*m_document);
    m_frame->ReportAutosaveProblems(*m_autosave);
    m_frame->ShowAsPlaced();
    if (CSplashWnd* splash = CSplashWnd::Current())
        splash->raise();
    // Work that would otherwise be lost comes first. A project named on
    // the command line opens over the new one; when it cannot be opened
    // the user is told as for File > Open, and the new project stays.
    const bool recovered = OfferRecovery();
    const QString project = ProjectToOpen(arguments);
    if (!recovered && !project.isEmpty())
        m_frame->Commands().OpenFile(project);
    return true;
}

bool CMenuloomApp::OfferRecovery()
{
    const RecoveryCopies::CScan scan = RecoveryCopies::FindOrphans();
    if (!scan.damaged.isEmpty())
        DarkMessageBox(QStringLiteral("Damaged recovery copy\nA recovery copy of unsaved work could not be read. It "
                                      "was put aside, and will not be offered again:\n")
                + QDir::toNativeSeparators(scan.damaged.join(QLatin1Char('\n'))),
            MessageBox::Ok | MessageBox::IconWarning);
    const int count = int(scan.orphans.size());
    for (int i = 0; i < count; ++i) {
        const CRecoveryCopy& copy = scan.orphans[size_t(i)];
        CRecoveryDlg dialog(copy, i, count, m_frame.get());
        const int choice = dialog.exec();
        if (choice == CRecoveryDlg::Discard) {
            RecoveryCopies::Discard(copy);
            continue;
        }
        if (choice != CRecoveryDlg::Recover)
            continue;
        const ProjectLoadResult result = m_document->RecoverDocument(copy);
        if (!result.Ok()) {
            DarkMessageBox(QStringLiteral("Failed to open document.\n") + QDir::toNativeSeparators(copy.copyPath),
                MessageBox::IconError);
            continue;
        }
        // The copy is this designer's now: the next start leaves it alone
        // while this one runs, and a save removes it.
        m_autosave->Store().Adopt(copy);
        return true;
    }
    return false;
}
