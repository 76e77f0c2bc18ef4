// A designer process for the recovery tests: the designer as `menuloom`
// starts it, with a maker's keys typed into its window. After the edits it
// writes the edited design to the file --edited names (not through Save,
// which would leave nothing to recover), waits until its recovery copy is
// on disk, prints "copy written" and goes on running until it is killed.
//
//   editing_designer --edited FILE [PROJECT.mlproj]
//
// With a project: opens it, selects all and moves it three steps right.
// Without: drops a screen, a menu and a code block from the palette onto
// the canvas of the new, untitled project and moves them the same way.
#include "app/autosave.h"
#include "app/mainframe.h"
#include "app/menuloomapp.h"
#include "canvas/menuloomview.h"
#include "darkkit/darktheme.h"
#include "model/menuloomdoc.h"
#include "model/projectfile.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QFile>
#include <QTest>

#include <cstdio>

namespace {

/// A block dropped from the palette at a point of the canvas.
void DropBlock(QWidget* canvas, int type, QPoint at)
{
    QMimeData mime;
    mime.setData(QLatin1String(CMenuloomView::kBlockMimeType), QByteArray::number(type));
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(canvas, &enter);
    QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(canvas, &drop);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Tallowin"));
    QApplication::setApplicationName(QStringLiteral("Menuloom"));
    ApplyDarkTheme(application);

    QStringList arguments = QApplication::arguments();
    const qsizetype editedAt = arguments.indexOf(QStringLiteral("--edited"));
    if (editedAt < 0 || editedAt + 1 >= arguments.size()) {
        std::fprintf(stderr, "usage: editing_designer --edited FILE [PROJECT.mlproj]\n");
        return 2;
    }
    const QString edited = arguments.takeAt(editedAt + 1);
    arguments.removeAt(editedAt);
    const bool untitled = arguments.size() < 2;

    CMenuloomApp app;
    if (!app.InitInstance(arguments, false))
        return 1;
    CMainFrame& frame = *app.MainFrame();
    CMenuloomDoc& document = *app.Document();
    frame.activateWindow();
    if (!QTest::qWaitForWindowActive(&frame))
        return 1;
    frame.View()->setFocus(Qt::OtherFocusReason);

    const auto type = [&](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(frame.windowHandle(), key, modifiers);
    };
    if (untitled) {
        DropBlock(frame.View(), 5, { 300, 200 });
        DropBlock(frame.View(), 6, { 500, 200 });
        DropBlock(frame.View(), 8, { 300, 400 });
    }
    type(Qt::Key_A, Qt::ControlModifier);
    for (int step = 0; step < 3; ++step)
        type(Qt::Key_Right);
    if (!document.IsModified() || document.Design().BlockCount() < 3) {
        std::fprintf(stderr, "editing_designer: the edits did not take\n");
        return 1;
    }
    if (!SaveProjectFile(edited, document.Project(), document.Design()).isEmpty())
        return 1;
    // A copy written before the last edit does not count.
    const std::string bytes = StoreProject(document.Project(), document.Design());
    const QString copy = app.Autosave()->Store().CopyPath();
    const auto written = [&] {
        QFile file(copy);
        return file.open(QIODevice::ReadOnly) && file.readAll().toStdString() == bytes;
    };
    if (!QTest::qWaitFor(written, 30000)) {
        std::fprintf(stderr, "editing_designer: no recovery copy was written\n");
        return 1;
    }
    std::printf("copy written\n");
    std::fflush(stdout);
    return application.exec();
}
