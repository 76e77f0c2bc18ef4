/*
 * Tests for the block palette pane: its two lists hold the expected blocks in a fixed order, each
 * item's icon comes from the program folder with a fallback to a default picture, dragging an item
 * reports its block type, and the lists share the pane's height. The icon fixtures point the
 * program folder at a temporary directory that SetUp fills and TearDown resets, so every CPaneDlg
 * made in those tests reads those files. The tests show that the pane reads block pictures when it
 * is made and again on BuildItems, while the default picture is read only when the pane is made.
 * The drag tests swap in a recording drag starter, and the layout tests compare list geometry
 * against each list's FullHeight.
 */
#include "panels/panedlg.h"
#include "darkkit/blackscrollbar.h"

#include "darkkit/blackswitchpanel.h"
#include "model/blocktypes.h"
#include "model/designgraph.h"
#include "platform/programfolder.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Every block type the palette shows. The icon fixture writes one picture for each entry, and the
// unscaled-picture test walks this same list.
constexpr int kAllTypes[] = { BlockType::Display, BlockType::Rotary, BlockType::Button, BlockType::Screen,
    BlockType::Menu, BlockType::EmptyFunction, BlockType::Code, BlockType::StartUp };

/// A pixel colour that tells one block's picture from another's.
QRgb PictureColour(int blockType)
{
    // Hue steps of 36 degrees give each type its own colour while saturation and value stay fixed.
    // For example, a type value of 2 gets hue 72.
    return QColor::fromHsv(blockType * 36, 200, 200).rgb();
}

// The default icon's colour, which must differ from every PictureColour so that a test can tell
// the fallback from a block's own picture.
constexpr QRgb kDefaultColour = qRgb(255, 0, 0);

/// The palette's item with this type, searched in both lists.
CPaletteItem FindItem(const CPaneDlg& pane, int blockType)
{
    // Searches the hardware list first, then the framework list, and the first match wins. A type
    // found in neither list gives a default-constructed item.
    for (const CPaletteList* list : { pane.HardwareList(), pane.FrameworkList() })
        for (int i = 0; i < list->ItemCount(); ++i)
            if (list->Item(i).blockType == blockType)
                return list->Item(i);
    return {};
}

TEST(PaneDlgItems, BothListsHoldTheirBlocksInOrder)
{
    struct Expected {
        const char* caption;
        int blockType;
    };
    // The hardware items in the order the pane must show them, with the caption and block type of
    // each.
    const std::vector<Expected> hardware = { { "LCD Display I2C", BlockType::Display },
        { "Rotary Encoder", BlockType::Rotary }, { "Button", BlockType::Button } };
    // The framework order differs from kAllTypes: Menu comes first, which the drag test relies on
    // as item 0, and Code is fifth, which the double-click test uses as item 4.
    const std::vector<Expected> framework
        = { { "Menu", BlockType::Menu }, { "Screen", BlockType::Screen }, { "StartUp", BlockType::StartUp },
              { "Empty Function", BlockType::EmptyFunction }, { "Code", BlockType::Code } };

    CPaneDlg pane;
    // An ASSERT inside the lambda returns only from the lambda. A wrong count therefore skips that
    // list's items but still lets the other list be checked.
    const auto check = [](const CPaletteList* list, const char* title, const std::vector<Expected>& items) {
        SCOPED_TRACE(title);
        EXPECT_EQ(list->Title(), QString::fromLatin1(title));
        ASSERT_EQ(list->ItemCount(), static_cast<int>(items.size()));
        for (int i = 0; i < list->ItemCount(); ++i) {
            EXPECT_EQ(list->Item(i).caption, QString::fromLatin1(items[i].caption));
            EXPECT_EQ(list->Item(i).blockType, items[i].blockType);
        }
    };
    check(pane.HardwareList(), "Hardware Setup", hardware);
    check(pane.FrameworkList(), "Framework Blocks", framework);
}

/// The program folder points at a temporary one holding a picture in its
/// own colour for every block and a 20 x 10 default icon, so each test can
/// take away or spoil the files it is about.
class PaneDlgIconTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The temporary directory must exist before the program folder is pointed at it.
        ASSERT_TRUE(folder.isValid());
        // Set before the IconPath calls below, so that the pictures land in the temporary folder
        // and the pane finds them there.
        SetProgramFolder(folder.path());
        // Creates the Modules subfolder before any picture is saved, because QImage::save does not
        // create missing folders.
        ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("Modules")));
        for (int type : kAllTypes)
            WritePicture(CDesignGraph::IconPath(type), QSize(48, 48), PictureColour(type));
        // At 20 x 10 the default icon differs in size from the 48 x 48 block pictures, so size
        // alone tells which one an item shows.
        WritePicture(DefaultIconPath(), QSize(20, 10), kDefaultColour);
    }
    // Clears the program folder so that later tests do not read from the directory that
    // QTemporaryDir deletes.
    void TearDown() override { SetProgramFolder(QString()); }

    static void WritePicture(const QString& path, QSize size, QRgb colour)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        // A failed save ends only this helper. The fatal failure it records still makes gtest skip
        // the test body after SetUp.
        ASSERT_TRUE(image.save(path, "PNG")) << path.toStdString();
    }
    QString DefaultIconPath() const { return folder.filePath(QStringLiteral("plugin.png")); }

    // Every picture is a single-colour fill, so the top-left pixel stands for the whole icon.
    static QRgb Colour(const QPixmap& icon) { return icon.toImage().pixel(0, 0); }

    QTemporaryDir folder;
};

// Present keeps the picture from SetUp, Missing deletes it, and Unreadable leaves a file that
// exists but holds no image.
enum class ScreenFile { Present, Missing, Unreadable };

struct IconCase {
    const char* name;
    ScreenFile screen;
    // When false, plugin.png is deleted as well, so the pane has no picture to fall back to.
    bool defaultIcon;
    /// What the "Screen" item shows: its own picture, the default one, none.
    enum { Own, Default, None } shows;
};

class PaneDlgIconCaseTest : public PaneDlgIconTest, public ::testing::WithParamInterface<IconCase> { };

TEST_P(PaneDlgIconCaseTest, ScreenItemFallsBackToTheDefaultIcon)
{
    const IconCase& c = GetParam();
    const QString screenPath = CDesignGraph::IconPath(BlockType::Screen);
    if (c.screen == ScreenFile::Missing) {
        ASSERT_TRUE(QFile::remove(screenPath));
    }
    // Truncates the PNG and writes plain text into it. The ScreenUnreadable case expects this to
    // fall back exactly as a missing file does.
    if (c.screen == ScreenFile::Unreadable) {
        QFile file(screenPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("not a picture");
    }
    if (!c.defaultIcon) {
        ASSERT_TRUE(QFile::remove(DefaultIconPath()));
    }

    // Made only after the files are changed, because the pane reads the pictures when it is
    // constructed.
    CPaneDlg pane;
    const QPixmap screen = FindItem(pane, BlockType::Screen).icon;
    switch (c.shows) {
    case IconCase::Own: {
        EXPECT_EQ(screen.size(), QSize(48, 48));
        EXPECT_EQ(Colour(screen), PictureColour(BlockType::Screen));
        break;
    }
    case IconCase::Default: {
        EXPECT_EQ(screen.size(), QSize(20, 10));
        EXPECT_EQ(Colour(screen), kDefaultColour);
        break;
    }
    case IconCase::None: {
        // With neither the block's picture nor the default one loadable, the item's icon is
        // expected to be null.
        EXPECT_TRUE(screen.isNull());
        break;
    }
    }
    // The other pictures are untouched by the screen's.
    const QPixmap menu = FindItem(pane, BlockType::Menu).icon;
    EXPECT_EQ(menu.size(), QSize(48, 48));
    EXPECT_EQ(Colour(menu), PictureColour(BlockType::Menu));
}

// The lambda turns each case's name into the test's suffix, so names must stay letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Files, PaneDlgIconCaseTest,
    ::testing::Values(IconCase { "AllPresent", ScreenFile::Present, true, IconCase::Own },
        IconCase { "ScreenMissing", ScreenFile::Missing, true, IconCase::Default },
        IconCase { "ScreenUnreadable", ScreenFile::Unreadable, true, IconCase::Default },
        IconCase { "ScreenAndDefaultMissing", ScreenFile::Missing, false, IconCase::None }),
    [](const auto& info) { return std::string(info.param.name); });

// The size stays 48 x 48, which shows that the pane does not scale pictures to a fixed icon size.
TEST_F(PaneDlgIconTest, EveryBlockShowsItsOwnPictureUnscaled)
{
    CPaneDlg pane;
    for (int type : kAllTypes) {
        SCOPED_TRACE(type);
        const QPixmap icon = FindItem(pane, type).icon;
        EXPECT_EQ(icon.size(), QSize(48, 48));
        EXPECT_EQ(Colour(icon), PictureColour(type));
    }
}

// Replaces plugin.png with a 30 x 30 picture after the pane exists. BuildItems still gives the 20
// x 10 picture, so the default is kept from construction while block pictures are read again.
TEST_F(PaneDlgIconTest, DefaultIconIsReadOnceWhenThePaneIsMade)
{
    CPaneDlg pane;
    ASSERT_TRUE(QFile::remove(CDesignGraph::IconPath(BlockType::Screen)));
    WritePicture(DefaultIconPath(), QSize(30, 30), qRgb(0, 255, 0));

    pane.BuildItems();
    EXPECT_EQ(FindItem(pane, BlockType::Screen).icon.size(), QSize(20, 10));
}

// Deleting Code's picture changes nothing until BuildItems, which then falls back to the default.
// The count of 5 shows that rebuilding replaces the items rather than adding to them.
TEST_F(PaneDlgIconTest, TheItemsKeepTheirIconsUntilBuiltAgain)
{
    CPaneDlg pane;
    ASSERT_TRUE(QFile::remove(CDesignGraph::IconPath(BlockType::Code)));

    // The design changing is no reason to read the pictures again.
    EXPECT_EQ(Colour(FindItem(pane, BlockType::Code).icon), PictureColour(BlockType::Code));
    pane.BuildItems();
    EXPECT_EQ(Colour(FindItem(pane, BlockType::Code).icon), kDefaultColour);
    EXPECT_EQ(pane.FrameworkList()->ItemCount(), 5);
}

/// A shown pane whose drags are recorded instead of run.
class PaneDlgDragTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Installed before the pane is shown, so no real drag runs. The lambda keeps only the
        // block types, in call order.
        pane.SetDragStarter([this](const CPaletteItem& item) { dragged.push_back(item.blockType); });
        pane.resize(240, 500);
        pane.show();
        // The lists get usable geometry, and ItemRect gives usable positions, only once the window
        // is exposed.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&pane));
    }

    // Presses, moves 10 pixels down and releases, starting at the item's centre. The tests expect
    // a 10-pixel move to be enough to start a drag.
    void Drag(CPaletteList* list, int item)
    {
        const QPoint press = list->ItemRect(item).center();
        QTest::mousePress(list, Qt::LeftButton, {}, press);
        QTest::mouseMove(list, press + QPoint(0, 10));
        QTest::mouseRelease(list, Qt::LeftButton, {}, press + QPoint(0, 10));
    }

    CPaneDlg pane;
    std::vector<int> dragged;
};

TEST_F(PaneDlgDragTest, DraggingAnItemOfEitherListCarriesItsBlockType)
{
    // Framework item 0 is Menu and hardware item 2 is Button, so the recorded order must be Menu,
    // then Button.
    Drag(pane.FrameworkList(), 0);
    Drag(pane.HardwareList(), 2);

    EXPECT_EQ(dragged, (std::vector<int> { BlockType::Menu, BlockType::Button }));
    // Each press also selects the pressed item in its own list, and dragging in one list leaves
    // the other list's selection as it was.
    EXPECT_EQ(pane.FrameworkList()->SelectedItem(), 0);
    EXPECT_EQ(pane.HardwareList()->SelectedItem(), 2);
}

TEST_F(PaneDlgDragTest, DoubleClickOnCodeStartsNoDrag)
{
    CPaletteList* list = pane.FrameworkList();
    const QPoint code = list->ItemRect(4).center();
    // The whole sequence a user makes: QTest's double-click alone sends
    // only the second press and leaves the button held for later tests.
    QTest::mouseClick(list, Qt::LeftButton, {}, code);
    QTest::mouseDClick(list, Qt::LeftButton, {}, code);
    QTest::mouseRelease(list, Qt::LeftButton, {}, code);

    EXPECT_EQ(list->SelectedItem(), 4);
    EXPECT_TRUE(dragged.empty());
}

struct SizeCase {
    const char* name;
    QSize size;
    /// The size the lists are laid out for.
    QSize layout;
};

class PaneDlgLayoutTest : public ::testing::TestWithParam<SizeCase> { };

// With room, each list shows all its items; without, the lists share the
// room in proportion to what they need, one under the other.
TEST_P(PaneDlgLayoutTest, ListsGetTheRoomTheirItemsNeed)
{
    CPaneDlg pane;
    pane.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pane));
    // The hardware list's offset at the natural size is taken as the pane's margin. It must stay
    // the same after the resize and is expected on the right side too.
    const int left = pane.HardwareList()->x();
    const int top = pane.HardwareList()->y();
    ASSERT_GT(left, 0);
    ASSERT_GT(top, 0);
    const int hardwareNeeds = pane.HardwareList()->FullHeight();
    const int frameworkNeeds = pane.FrameworkList()->FullHeight();
    // A newly shown pane starts tall enough for every item of both lists.
    ASSERT_EQ(pane.height(), pane.FullHeight()) << "made tall enough for every item";

    pane.resize(GetParam().size);
    // The lists are checked against layout rather than size, because a request below the pane's
    // minimum is clamped. For example, 60 x 50 lays out as 100 x 100.
    const int w = GetParam().layout.width();
    const int h = GetParam().layout.height();
    const QRect hardware = pane.HardwareList()->geometry();
    const QRect framework = pane.FrameworkList()->geometry();
    EXPECT_EQ(hardware.topLeft(), QPoint(left, top));
    EXPECT_EQ(hardware.width(), w - 2 * left);
    EXPECT_EQ(framework.width(), w - 2 * left);
    EXPECT_GT(framework.top(), hardware.bottom());
    // With enough height, each list gets exactly its FullHeight and no scroll bar appears.
    if (h >= pane.FullHeight()) {
        EXPECT_EQ(hardware.height(), hardwareNeeds);
        EXPECT_EQ(framework.height(), frameworkNeeds);
        EXPECT_FALSE(pane.HardwareList()->ScrollBar()->isVisibleTo(&pane));
        EXPECT_FALSE(pane.FrameworkList()->ScrollBar()->isVisibleTo(&pane));
    } else {
        // Otherwise the framework list reaches down to h minus top, so the bottom margin equals
        // the top one.
        EXPECT_EQ(framework.bottom() + 1, h - top);
        // Shared by need: the longer list keeps the larger part.
        EXPECT_NEAR(double(hardware.height()) / framework.height(), double(hardwareNeeds) / frameworkNeeds, 0.05);
    }
}

// NarrowOnly keeps a height of 600 but lays out at a width of 100, which shows that the minimum
// width applies on its own.
INSTANTIATE_TEST_SUITE_P(Sizes, PaneDlgLayoutTest,
    ::testing::Values(SizeCase { "Roomy", QSize(300, 600), QSize(300, 600) },
        SizeCase { "OddHeight", QSize(233, 301), QSize(233, 301) },
        SizeCase { "SmallerThanTheMinimum", QSize(60, 50), QSize(100, 100) },
        SizeCase { "NarrowOnly", QSize(40, 600), QSize(100, 600) }),
    [](const auto& info) { return std::string(info.param.name); });

// The pane is never resized here. AddPage alone must lay out both lists, and the page's content
// height must be the framework list's bottom plus the panel's content margin.
TEST(PaneDlgPage, SwitchPanelMeasuresBothListsBeforeTheFirstResize)
{
    CBlackSwitchPanel panel;
    auto* pane = new CPaneDlg;
    ASSERT_TRUE(panel.AddPage(pane));

    const QRect upper = pane->HardwareList()->geometry();
    const QRect lower = pane->FrameworkList()->geometry();
    EXPECT_GT(lower.top(), upper.bottom());
    EXPECT_EQ(panel.PageContentHeight(0), lower.bottom() + 1 + CBlackSwitchPanel::kContentMargin);
}

} // namespace
