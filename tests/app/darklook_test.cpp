// The standard views the program borrows (the help page, the folder tree,
// the file dialogs) wear the kit's colours, checked on what is drawn: the
// colour that covers most of each view must be the kit's, not the system's
// white.
#include "app/filedialogs.h"
#include "app/pathdialog.h"
#include "apptestsupport.h"
#include "darkkit/darkpalette.h"
#include "panels/helppanedlg.h"

#include <QAbstractItemView>
#include <QFileDialog>
#include <QHash>
#include <QTest>
#include <QTextBrowser>
#include <QTreeView>

#include <memory>

namespace {

/// The colour most pixels of a widget are drawn in.
QColor MainColour(QWidget* widget)
{
    const QImage picture = widget->grab().toImage();
    QHash<QRgb, int> counts;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            ++counts[picture.pixel(x, y) & 0xFFFFFF];
    }
    QRgb most = 0;
    int best = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > best) {
            best = it.value();
            most = it.key();
        }
    }
    return QColor(most);
}

/// The colour of the dialog's own background, in its margin.
QColor MarginColour(QWidget* dialog)
{
    const QImage picture = dialog->grab().toImage();
    return QColor(picture.pixel(2, picture.height() - 3));
}

class DarkLook : public AppTest {};

TEST_F(DarkLook, HelpPageFolderTreeAndFileDialogsWearTheKitsColours)
{
    CHelpPaneDlg help;
    help.resize(300, 400);
    CPathDialog picker(QStringLiteral("Select Directory"), QStringLiteral("Input Images"), m_scratch.path(), nullptr);
    const std::unique_ptr<QFileDialog> open = MakeProjectFileDialog(nullptr, m_scratch.path(), false);
    const std::unique_ptr<QFileDialog> save = MakeProjectFileDialog(nullptr, m_scratch.path(), true);
    struct Case {
        const char* what;
        QWidget* window;
        QWidget* view;
        QColor colour;
        /// Whether the colour is the background's in the margin rather
        /// than the one covering most of the view.
        bool margin = false;
    };
    const Case cases[] = {
        { "help page", &help, help.Browser()->viewport(), DarkPalette::Field() },
        { "folder tree", &picker, picker.Tree()->viewport(), DarkPalette::Field() },
        { "open dialog", open.get(), open.get(), DarkPalette::Surround(), true },
        { "open dialog's file list", open.get(), open->findChild<QAbstractItemView*>(QStringLiteral("treeView")),
            DarkPalette::Field() },
        { "save dialog", save.get(), save.get(), DarkPalette::Surround(), true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(c.view, nullptr);
        c.window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(c.window));
        const QColor drawn = c.margin ? MarginColour(c.view) : MainColour(c.view);
        EXPECT_EQ(drawn.name().toStdString(), c.colour.name().toStdString());
    }
}

} // namespace
