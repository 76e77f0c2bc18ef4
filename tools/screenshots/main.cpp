// screenshots FOLDER [EXAMPLE.mlproj]: pictures of the designer for review.
// The main window with the example open at 1366 x 768 and 1920 x 1080, the
// same with the example running in the Device pane (when mlsim and an
// Arduino tool are there), every dialog and message box, and the splash
// picture, each as a PNG file. Run it
// on a display the size of the largest window (for example under Xvfb); the
// user's own settings are not touched.
#include "dialogcatalogue.h"
#include "manualpictures.h"

#include "app/filedialogs.h"
#include "app/livedevicecommands.h"
#include "app/livedevicerun.h"
#include "app/mainframe.h"
#include "canvas/menuloomview.h"
#include <QDockWidget>
#include "darkkit/commandids.h"
#include "panels/devicepane.h"
#include "app/splashpicture.h"
#include "darkkit/darktheme.h"
#include "model/blocktypes.h"
#include "model/graphicobject.h"
#include "model/menuloomdoc.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QDialog>
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

namespace {

bool Save(const QPixmap& picture, const QString& folder, const QString& name)
{
    const QString path = QDir(folder).filePath(name + QStringLiteral(".png"));
    if (!picture.save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

/// Shows a window, lets it lay out and paint, and takes its picture.
QPixmap Picture(QWidget& window)
{
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        std::fprintf(stderr, "%s was not shown on the display\n", qPrintable(window.objectName()));
    QTest::qWait(200);
    return window.grab();
}

bool MainWindowPicture(const QString& example, QSize size, const QString& folder)
{
    CMenuloomDoc document;
    document.OpenDocument(example);
    // A selected menu shows what the properties pane holds for it.
    for (const auto& block : document.Design().Blocks()) {
        if (block->m_type == BlockType::Menu) {
            document.SelectBlock(block->m_id);
            break;
        }
    }
    CSystemFileDialogs dialogs;
    CMainFrame frame(document, dialogs);
    frame.resize(size);
    frame.move(0, 0);
    // Where File > Open starts the view.
    frame.View()->ShowDesignStart();
    const QPixmap picture = Picture(frame);
    frame.hide();
    return Save(picture, folder, QStringLiteral("main-%1x%2").arg(size.width()).arg(size.height()));
}

/// The example running on the simulated board, the Device pane beside it.
/// False only when the picture could not be written; a device that does
/// not start (no Arduino tool, no mlsim) is said and skipped.
bool DevicePicture(const QString& example, QSize size, const QString& folder, const QString& scratch)
{
    CMenuloomDoc document;
    document.OpenDocument(example);
    CSystemFileDialogs dialogs;
    CMainFrame frame(document, dialogs);
    frame.LiveDevice().Run().SetScratchFolder(scratch);
    frame.resize(size);
    frame.move(0, 0);
    frame.show();
    frame.View()->ShowDesignStart();
    if (!QTest::qWaitForWindowExposed(&frame))
        std::fprintf(stderr, "screenshots: the window was never shown\n");
    frame.Action(CommandId::RunSimulated)->trigger();
    QLabel* status = frame.LiveDevice().Pane()->StatusLabel();
    // A first build compiles the Arduino core.
    const bool running = QTest::qWaitFor(
        [status] { return status->text().startsWith(QStringLiteral("Running: first frame")); }, 300000);
    if (!running) {
        std::fprintf(stderr, "the device did not run: %s\n", qPrintable(status->text()));
        frame.LiveDevice().Run().Stop();
        return true;
    }
    // Past a splash screen, with the serial output and the pins come in.
    QTest::qWait(3000);
    const QPixmap picture = frame.grab();
    // The device in a window of its own, as Detach puts it.
    frame.LiveDevice().SetDetached(true);
    QTest::qWait(300);
    const QPixmap detached = frame.LiveDevice().Dock()->grab();
    frame.LiveDevice().SetDetached(false);
    frame.LiveDevice().Run().Stop();
    frame.hide();
    document.SetModifiedFlag(false);
    const QString suffix = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
    return Save(picture, folder, QStringLiteral("device-") + suffix)
        && Save(detached, folder, QStringLiteral("device-detached-") + suffix);
}

} // namespace

int main(int argc, char** argv)
{
    // The manual's pictures are printed: drawn at twice the size of the
    // screen's pixels, they stay sharp on paper. The build makes them on
    // machines without a display.
    const bool manual = argc > 1 && qstrcmp(argv[1], "--manual") == 0;
    if (manual) {
        if (qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR"))
            qputenv("QT_SCALE_FACTOR", "2");
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (manual ? arguments.size() != 4 : (arguments.size() < 2 || arguments.size() > 3)) {
        std::fprintf(stderr, "usage: screenshots FOLDER [EXAMPLE.mlproj]\n"
                             "       screenshots --manual EXAMPLES_FOLDER FOLDER\n");
        return 2;
    }
    const QString folder = manual ? arguments.at(3) : arguments.at(1);
    const QString example = arguments.size() > 2 ? arguments.at(2) : QStringLiteral(MENULOOM_DEFAULT_EXAMPLE);
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "cannot make %s\n", qPrintable(folder));
        return 1;
    }

    // A first start, as a new user meets the program.
    QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
    QApplication::setOrganizationName(QStringLiteral("Tallowin"));
    QApplication::setApplicationName(QStringLiteral("Menuloom"));
    ApplyDarkTheme(application);

    if (manual)
        return MakeManualPictures(arguments.at(2), arguments.at(3)) ? 0 : 1;

    bool ok = true;
    for (const QSize size : { QSize(1366, 768), QSize(1920, 1080) })
        ok = MainWindowPicture(example, size, folder) && ok;

    for (const QSize size : { QSize(1366, 768), QSize(1920, 1080) })
        ok = DevicePicture(example, size, folder, settings.filePath(QStringLiteral("live-device"))) && ok;

    const CDialogCatalogue catalogue(example);
    for (const QString& name : catalogue.Names()) {
        std::unique_ptr<QDialog> dialog = catalogue.Make(name, nullptr);
        const QPixmap picture = Picture(*dialog);
        dialog->hide();
        ok = Save(picture, folder, name) && ok;
    }
    ok = Save(QPixmap::fromImage(SplashPicture()), folder, QStringLiteral("splash")) && ok;
    return ok ? 0 : 1;
}
