/*
 * Paints design graphs onto a 1920 x 1080 image and checks pixel colours and block rectangles for
 * menus, screens, function blocks, hardware modules, the background, selection marks, error labels
 * and links. Helpers turn colours into hex text, so a failed check prints both colours, and they
 * probe pixels at offsets from a block's PixelRect. DrawInto paints once and returns Draw's
 * result, which the tests read as "a block changed size". Most probes read the image RenderCanvas
 * returns. WithoutPictures points picture lookup at an empty folder only while it lives, so it
 * must stay in scope across the paint it affects.
 */
#include "model/blockdrawing.h"
#include "model/blocktypes.h"
#include "model/designgraph.h"
#include "model/designrender.h"
#include "model/graphicobject.h"
#include "model/graphicobject1602.h"
#include "model/graphicobjectbutton.h"
#include "model/graphicobjectcode.h"
#include "model/graphicobjectmenu.h"
#include "model/graphicobjectscreen.h"
#include "model/lcddotmatrix.h"
#include "model/quickbitmap.h"
#include "platform/programfolder.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

// Every paint and every PixelRect call uses this size, and block sizes are stored as fractions of
// it: a 100 pixel wide block has m_width 100 / 1920.
constexpr int kCanvasW = 1920;
constexpr int kCanvasH = 1080;

// A new design's background, the colour the stored value 0x00262525 gives in the FillBackground
// test.
const QColor kBackground(37, 37, 38);
// Yellow of SEL connectors, their dots and the links drawn from them.
const QColor kSel(255, 221, 0);
// Error label fill, and the halo of a block the view marks as refused.
const QColor kRed(255, 0, 0);
// Fill of the single-selection halo between its outline and the block.
const QColor kHalo(240, 130, 0);
// Halo of the block the device is showing, whether or not it is selected.
const QColor kLive(40, 200, 90);
// Outer line of a single-selection halo, one pixel wide at the margin's distance.
const QColor kHaloOutline(255, 190, 80);
/// The frames and numbers of a multiple selection.
const QColor kSelectionMark = kHaloOutline;
// Board colour of a hardware module drawn without its picture.
const QColor kModuleGreen(65, 131, 99);
// Fill of the default name pill; the pin, error and address pills use other fills but the same
// outline.
const QColor kPillFill(175, 104, 101);
const QColor kPillOutline(32, 32, 32);

// Masks off the alpha byte of the 0xAARRGGBB value, so pixels and colours compare as #RRGGBB; for
// example qRgb(37, 37, 38) becomes "#252526".
std::string Hex(QRgb colour)
{
    char text[16];
    std::snprintf(text, sizeof text, "#%06X", unsigned(colour & 0xFFFFFF));
    return text;
}

// Goes through rgb() so a QColor prints exactly like a pixel read from the image.
std::string Hex(const QColor& colour)
{
    return Hex(colour.rgb());
}

// Formats a point for failure messages.
std::string At(int x, int y)
{
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

std::string RectText(const CRect& r)
{
    return "{" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.right) + ", "
        + std::to_string(r.bottom) + "}";
}

// Comparing strings rather than QRgb values makes a failed EXPECT_EQ print both colours in hex.
std::string PixelHex(const QImage& image, int x, int y)
{
    return Hex(image.pixel(x, y));
}

// Loose thresholds accept blended edge pixels; kRed (255, 0, 0) passes, while kHalo (240, 130, 0)
// fails on its green of 130.
bool IsRed(QRgb p)
{
    return qRed(p) > 150 && qGreen(p) < 90 && qBlue(p) < 90;
}

/// The selection's orange, also where text blends it with the canvas;
/// not the red of a failed check.
bool IsSelectionOrange(QRgb p)
{
    // Worked through: kHaloOutline (255, 190, 80) passes, since 255 > 160 and 190 > 110, while
    // kRed (255, 0, 0) fails because its green 0 is not above 30.
    return qRed(p) > qBlue(p) + 80 && qGreen(p) > qBlue(p) + 30;
}

/// One paint as the canvas does it: background, then the design. Returns
/// what Draw returns.
bool DrawInto(CDesignGraph& graph, QImage& image)
{
    // The painter is a local, so painting on the image has ended by the time DrawInto returns and
    // its pixels are read.
    QPainter painter(&image);
    PrepareCanvasPainter(painter);
    // The background goes first and the design over it, both with the full canvas size and no
    // offset, the same numbers RectOf uses.
    graph.FillBackground(painter, kCanvasW, kCanvasH, 0, 0);
    return graph.Draw(painter, kCanvasW, kCanvasH, 0, 0);
}

QImage NewCanvas()
{
    // Black fill marks anything left unpainted, though FillBackground covers the whole canvas
    // here.
    QImage image(kCanvasW, kCanvasH, QImage::Format_RGB32);
    image.fill(Qt::black);
    return image;
}

CRect RectOf(const CGraphicObject& block)
{
    // Same canvas size and zero offset as DrawInto, so the rectangle lines up with the painted
    // pixels.
    return block.PixelRect(kCanvasW, kCanvasH, 0, 0);
}

/// Points the Modules lookup at an empty folder, as if no picture shipped.
class WithoutPictures {
public:
    // The temporary folder is empty, so any picture looked up under it is missing.
    WithoutPictures() { SetProgramFolder(m_dir.path()); }
    // Restores the program folder when the object goes out of scope, so later paints in the same
    // test find pictures again.
    ~WithoutPictures() { SetProgramFolder(QString()); }
    // QTemporaryDir can fail to create its folder; each user ASSERTs this before relying on
    // missing pictures.
    bool IsValid() const { return m_dir.isValid(); }

private:
    QTemporaryDir m_dir;
};

/// The preview the canvas should show for these LCD rows: each padded or cut
/// to the columns, drawn without caret and shrunk to two thirds.
CQuickBitmap ExpectedPreview(const std::vector<std::string>& rows, int columns)
{
    // Builds the bitmap the same way the block should: sized by BitmapSize for columns x rows,
    // background, then one row at a time.
    const LcdDotMatrix lcd;
    const QSize size = lcd.BitmapSize(columns, int(rows.size()));
    CQuickBitmap bitmap;
    bitmap.Create(size.width(), size.height(), true);
    lcd.FillBackground(bitmap);
    for (size_t row = 0; row < rows.size(); ++row) {
        std::string text = rows[row];
        // Pads short rows with spaces and cuts long ones, so "A title far longer than sixteen"
        // becomes "A title far long" at 16 columns.
        text.resize(size_t(columns), ' ');
        lcd.DrawRow(bitmap, int(row), text, -1);
    }
    // Integer division truncates the two-thirds size, the same rounding the expected block faces
    // reflect.
    bitmap.Resample(size.width() * 2 / 3, size.height() * 2 / 3);
    return bitmap;
}

/// The canvas shows the preview 1:1, 5 pixels in from the block's corner.
void ExpectPreviewOnCanvas(const QImage& canvas, const CRect& rect, const std::vector<std::string>& rows, int columns)
{
    // Counts every mismatch but keeps only the first message, so a broken preview fails once
    // instead of thousands of times.
    const CQuickBitmap expected = ExpectedPreview(rows, columns);
    int wrong = 0;
    std::string first;
    for (int y = 0; y < expected.Height(); ++y)
        for (int x = 0; x < expected.Width(); ++x) {
            const QRgb want = expected.Image().pixel(x, y);
            // Reads the canvas 5 pixels right of and below the block's corner, the offset of the
            // preview inside the block.
            const QRgb got = canvas.pixel(rect.left + 5 + x, rect.top + 5 + y);
            // Only RGB is compared; alpha differences between the bitmap and the RGB32 canvas are
            // ignored.
            if ((want & 0xFFFFFF) != (got & 0xFFFFFF)) {
                if (wrong++ == 0)
                    first = "preview pixel " + At(x, y) + " is " + Hex(got) + ", expected " + Hex(want);
            }
        }
    EXPECT_EQ(wrong, 0) << first;
}

/// What the canvas paints behind the blocks, read where no block is.
QRgb BackgroundOf(const QImage& canvas)
{
    // Pixel (0, 0) holds the background in every test here: no block is added near the top-left
    // corner.
    return canvas.pixel(0, 0);
}

/// A height in pixels once stored as a fraction of the canvas and turned
/// back into pixels by truncation: 78 / 1080 * 1080 lies just below 78.
int ShownHeight(int pixels)
{
    // Divides then multiplies in double and truncates, matching how a stored fraction turns back
    // into pixels; ShownHeight(78) is what a block 78 pixels high measures on this canvas.
    return int(kCanvasH * (double(pixels) / kCanvasH));
}

template <typename T> T* Block(CDesignGraph& graph, int id)
{
    // dynamic_cast yields null both for a missing id and for a block of another class.
    auto* block = dynamic_cast<T*>(graph.FindBlock(id));
    // EXPECT_NE only records the failure, so callers follow with ASSERT_NE before dereferencing.
    EXPECT_NE(block, nullptr) << "block " << id;
    return block;
}

void SetValue(CGraphicObject& block, int index, double value)
{
    // at() throws on an index past the entries; the edit goes straight into the parameter, and
    // callers refresh or paint afterwards so the block picks it up.
    block.m_params.Entries().at(size_t(index)).value = value;
}

void SetText(CGraphicObject& block, int index, const std::string& text)
{
    block.m_params.Entries().at(size_t(index)).text = text;
}

/// The pill's outline and fill where its text never reaches: both ends of
/// the middle row, and the top two rows a little in from the left.
void ExpectPillFill(const QImage& canvas, const CRect& pill, const QColor& fill)
{
    // The pills here are 16 pixels high (top - 6 to top + 10, or bottom - 18 to bottom - 2), so
    // top + 8 is their middle row.
    const int y = pill.top + 8;
    EXPECT_EQ(PixelHex(canvas, pill.left, y), Hex(kPillOutline)) << "pill " << RectText(pill);
    EXPECT_EQ(PixelHex(canvas, pill.left + 1, y), Hex(fill)) << "pill " << RectText(pill);
    // right - 2 is the last fill pixel: the outline is at right - 1, as the GND pill checks in the
    // button test show.
    EXPECT_EQ(PixelHex(canvas, pill.right - 2, y), Hex(fill)) << "pill " << RectText(pill);
    // Eight pixels in clears the rounded end, so the top row is outline there and the row below is
    // fill.
    EXPECT_EQ(PixelHex(canvas, pill.left + 8, pill.top), Hex(kPillOutline)) << "pill " << RectText(pill);
    EXPECT_EQ(PixelHex(canvas, pill.left + 8, pill.top + 1), Hex(fill)) << "pill " << RectText(pill);
}

// --- Menus -------------------------------------------------------------------

TEST(MenuRender, NewMenuPreviewsFourRowsAndPlacesItsOutputs)
{
    CDesignGraph graph;
    // Blocks are placed well away from (0, 0), which BackgroundOf reads as background.
    const int id = graph.AddBlock(BlockType::Menu, 480, 270);
    auto* menu = Block<CGraphicObjectMenu>(graph, id);
    ASSERT_NE(menu, nullptr);
    QImage canvas = NewCanvas();
    // The first Draw returns true because the new menu grows to fit its four-row preview.
    EXPECT_TRUE(DrawInto(graph, canvas)) << "the block grows to its preview";
    EXPECT_EQ(menu->m_face.Width(), 234);
    EXPECT_EQ(menu->m_face.Height(), 90);
    const CRect rect = RectOf(*menu);
    // The face is 234 x 90 and the block 244 x 100: a 5 pixel border on each side.
    EXPECT_EQ(rect.Width(), 244);
    EXPECT_EQ(rect.Height(), 100);

    ASSERT_EQ(menu->m_items.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE("item " + std::to_string(i));
        const CConnector& c = menu->m_items[i].connector;
        EXPECT_EQ(c.kind, ConnectorKind::Sel);
        EXPECT_EQ(c.posX, 1.0);
        // Items sit at the middles of rows 2 and 3 of four: (0 + 1.5) / 4 = 0.375 and (1 + 1.5) /
        // 4 = 0.625, at posX 1.0 on the right edge.
        EXPECT_DOUBLE_EQ(c.posY, (double(i) + 1.5) / 4);
        EXPECT_EQ(c.label, "SEL");
        EXPECT_EQ(c.hidden, 0);
    }
    // Connector 3 is the SEL of the Exit line, the fourth row's middle at 3.5 / 4.
    const CConnector& sel = menu->m_connectors.at(3);
    ASSERT_EQ(sel.kind, ConnectorKind::Sel);
    EXPECT_EQ(sel.posX, 1.0);
    EXPECT_DOUBLE_EQ(sel.posY, 3.5 / 4);
    EXPECT_EQ(sel.hidden, 0);

    // A second paint with nothing changed must return false, so Draw's result really tracks size
    // changes.
    EXPECT_FALSE(DrawInto(graph, canvas)) << "nothing changes on the second paint";
    ExpectPreviewOnCanvas(canvas, rect, { "My Menu", " Item 0", " Item 1", "<Exit>" }, 16);
    // Three yellow dots on the right edge: both items and the Exit line.
    for (const double posY : { 1.5 / 4, 2.5 / 4, 3.5 / 4 }) {
        // For the 100 pixel high rect, item 0's dot is at top + int(100 * 0.375) = top + 37.
        const int y = rect.top + int(rect.Height() * posY);
        EXPECT_EQ(PixelHex(canvas, rect.right, y), Hex(kSel)) << "dot at " << At(rect.right, y);
    }
}

TEST(MenuRender, UncheckingExitItemHidesSelAndDropsTheExitRow)
{
    CDesignGraph graph;
    const int id = graph.AddBlock(BlockType::Menu, 480, 270);
    auto* menu = Block<CGraphicObjectMenu>(graph, id);
    ASSERT_NE(menu, nullptr);
    QImage canvas = NewCanvas();
    DrawInto(graph, canvas);

    // Without the Exit line the menu has three rows, so the next Draw reports a change.
    SetValue(*menu, MenuParam::ExitItem, 0);
    EXPECT_TRUE(DrawInto(graph, canvas)) << "one row fewer changes the size";
    const CConnector& sel = menu->m_connectors.at(3);
    EXPECT_EQ(sel.hidden, 1);
    EXPECT_EQ(sel.posX, 1.0);
    // The hidden SEL is parked in the bottom-right corner (1.0, 1.0).
    EXPECT_EQ(sel.posY, 1.0);
    // With three rows the items move to 1.5 / 3 = 0.5 and 2.5 / 3.
    EXPECT_DOUBLE_EQ(menu->m_items[0].connector.posY, 1.5 / 3);
    EXPECT_DOUBLE_EQ(menu->m_items[1].connector.posY, 2.5 / 3);
    // One row fewer takes the face from 90 to 68 pixels high, 22 pixels per row.
    EXPECT_EQ(menu->m_face.Height(), 68);

    canvas = RenderCanvas(graph);
    const CRect rect = RectOf(*menu);
    EXPECT_EQ(rect.Width(), 244);
    // 68 plus the 10 pixel border gives 78, checked through ShownHeight because the height has
    // round-tripped through a fraction of the canvas.
    EXPECT_EQ(rect.Height(), ShownHeight(78));
    // Without an Exit line the last item carries the selection markers.
    ExpectPreviewOnCanvas(canvas, rect, { "My Menu", " Item 0", "<Item 1>" }, 16);
    EXPECT_NE(PixelHex(canvas, rect.right, rect.bottom), Hex(kSel)) << "hidden SEL drawn";

    SetValue(*menu, MenuParam::ExitItem, 1);
    // Turning the Exit line back on grows the menu again and restores the SEL's place.
    EXPECT_TRUE(DrawInto(graph, canvas));
    EXPECT_EQ(sel.hidden, 0);
    EXPECT_DOUBLE_EQ(sel.posY, 3.5 / 4);
    EXPECT_EQ(RectOf(*menu).Height(), 100);
}

TEST(MenuRender, SelectionTypeChoosesTheMarkersOfTheLastLine)
{
    struct Case {
        int32_t type;
        bool exitLine;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        { 0, true, { "My Menu", " Item 0", " Item 1", "[Exit]" } },
        { 1, true, { "My Menu", " Item 0", " Item 1", "<Exit>" } },
        // Type 2 has no closing marker: the cell after the text stays blank.
        { 2, true, { "My Menu", " Item 0", " Item 1", ">Exit" } },
        { 0, false, { "My Menu", " Item 0", "[Item 1]" } },
        { 1, false, { "My Menu", " Item 0", "<Item 1>" } },
        { 2, false, { "My Menu", " Item 0", ">Item 1" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type) + (c.exitLine ? " with" : " without") + " Exit");
        CDesignGraph graph;
        const int id = graph.AddBlock(BlockType::Menu, 480, 270);
        CGraphicObject* menu = graph.FindBlock(id);
        ASSERT_NE(menu, nullptr);
        // Option 0 of a menu is the selection type; the cases show type 0 marking the last line
        // with [ ], type 1 with < > and type 2 with a leading > only.
        menu->m_options[0] = c.type;
        // With the Exit line off, the markers move to the last item, as the second half of the
        // cases shows.
        SetValue(*menu, MenuParam::ExitItem, c.exitLine ? 1 : 0);
        const QImage canvas = RenderCanvas(graph);
        ExpectPreviewOnCanvas(canvas, RectOf(*menu), c.rows, 16);
    }
}

TEST(MenuRender, LongTextsAreCutToTheDisplayWidthOnlyInThePreview)
{
    CDesignGraph graph;
    const int id = graph.AddBlock(BlockType::Menu, 480, 270);
    CGraphicObject* menu = graph.FindBlock(id);
    ASSERT_NE(menu, nullptr);
    SetText(*menu, MenuParam::Title, "A title far longer than sixteen");
    // An item row starts with a space, so only 15 of its characters fit into the 16 columns.
    menu->m_items[0].text = "An item text that does not fit";
    const QImage canvas = RenderCanvas(graph);
    ExpectPreviewOnCanvas(canvas, RectOf(*menu), { "A title far long", " An item text th", " Item 1", "<Exit>" }, 16);
    // The cut is only in the drawing; the stored item text keeps every character.
    EXPECT_EQ(menu->m_items[0].text, "An item text that does not fit");
}

TEST(MenuRender, ItemLinkIsYellowFromTheFirstPaint)
{
    CDesignGraph graph;
    const int menuId = graph.AddBlock(BlockType::Menu, 480, 270);
    const int codeId = graph.AddBlock(BlockType::Code, 1200, 540);
    // FirstItemKey + 1 addresses item 1, as the next line confirms through the item's connector
    // target.
    graph.SetLink(menuId, codeId, ConnectorKind::FirstItemKey + 1);
    ASSERT_EQ(graph.FindBlock(menuId)->m_items[1].connector.target, codeId);
    QImage canvas = NewCanvas();
    DrawInto(graph, canvas);
    const CRect from = RectOf(*graph.FindBlock(menuId));
    const CRect to = RectOf(*graph.FindBlock(codeId));
    int yellow = 0;
    // Scans the gap between the two blocks, 20 pixels clear of each, so only the link's curve can
    // be yellow there.
    for (int y = 0; y < kCanvasH; ++y)
        for (int x = from.right + 20; x < to.left - 20; ++x)
            if ((canvas.pixel(x, y) & 0xFFFFFF) == (kSel.rgb() & 0xFFFFFF))
                ++yellow;
    // More than 300 yellow pixels shows a curve was drawn on the very first paint.
    EXPECT_GT(yellow, 300);
    // Links are painted over the blocks: the curve ends on the code block's
    // left input, a pixel of the block's outline.
    EXPECT_EQ(PixelHex(canvas, to.left, (to.top + to.bottom) / 2), Hex(kSel));
}

// --- Screens -----------------------------------------------------------------

TEST(ScreenRender, NewScreenPreviewsItsLinesAndFollowsTheDisplayVariant)
{
    CDesignGraph graph;
    const int id = graph.AddBlock(BlockType::Screen, 480, 270);
    auto* screen = Block<CGraphicObjectScreen>(graph, id);
    ASSERT_NE(screen, nullptr);
    QImage canvas = NewCanvas();
    // The first paint grows the screen to its preview, so it reports a change.
    EXPECT_TRUE(DrawInto(graph, canvas));
    canvas = RenderCanvas(graph);
    CRect rect = RectOf(*screen);
    EXPECT_EQ(rect.Width(), 244);
    // Two rows of 16 columns: 244 x 55.
    EXPECT_EQ(rect.Height(), 55);
    ExpectPreviewOnCanvas(canvas, rect, { "Screen", "" }, 16);

    // Adding a display of variant 1 (20 x 4) to the graph makes the screen follow it after
    // RefreshBlocks.
    const int display = graph.AddBlock(BlockType::Display, 1200, 540);
    SetValue(*graph.FindBlock(display), DisplayParam::Variant, 1);
    graph.RefreshBlocks();
    EXPECT_EQ(screen->m_displayType, 1);
    EXPECT_TRUE(DrawInto(graph, canvas)) << "the screen grows to four rows";
    canvas = RenderCanvas(graph);
    rect = RectOf(*screen);
    // Four rows of 20 columns: 303 x 100.
    EXPECT_EQ(rect.Width(), 303);
    EXPECT_EQ(rect.Height(), 100);
    ExpectPreviewOnCanvas(canvas, rect, { "Screen", "", "", "" }, 20);
}

TEST(ScreenRender, AllFourLinesShowOnTheLargeDisplay)
{
    CDesignGraph graph;
    // The display is added before the screen, so the screen is created into a graph that already
    // has the large variant.
    const int display = graph.AddBlock(BlockType::Display, 1200, 540);
    SetValue(*graph.FindBlock(display), DisplayParam::Variant, 1);
    const int id = graph.AddBlock(BlockType::Screen, 480, 270);
    CGraphicObject* screen = graph.FindBlock(id);
    ASSERT_NE(screen, nullptr);
    // The fourth line is 22 characters long, so only its first 20 appear in the preview; the third
    // line stays blank.
    screen->m_lines = { "Line one", "Temp ~ 21\\C", "", "Twenty-one chars here!" };
    graph.RefreshBlocks();
    const QImage canvas = RenderCanvas(graph);
    ExpectPreviewOnCanvas(canvas, RectOf(*screen), { "Line one", "Temp ~ 21\\C", "", "Twenty-one chars her" }, 20);
}

// --- Code, empty function and start-up blocks ----------------------------------

TEST(FunctionRender, EmptyFunctionWidensToItsNameAndStaysTwentyHigh)
{
    CDesignGraph graph;
    const int id = graph.AddBlock(BlockType::EmptyFunction, 480, 270);
    CGraphicObject* block = graph.FindBlock(id);
    ASSERT_NE(block, nullptr);
    QImage canvas = NewCanvas();
    for (const std::string& name :
        { std::string(), std::string("a_much_longer_function_name_than_before"), std::string("x") }) {
        if (!name.empty()) {
            // The first case leaves the default name as it is, which is why the edit and refresh
            // are skipped for it.
            SetText(*block, CodeParam::FunctionName, name);
            graph.RefreshBlocks();
        }
        // The name is read back from the block rather than taken from the loop, since the block's
        // shown name can differ from the parameter text, as the code block test shows with "read
        // sensor".
        const std::string shown = block->m_functionName;
        SCOPED_TRACE(shown);
        const int before = RectOf(*block).Width();
        const bool changed = DrawInto(graph, canvas);
        const CRect rect = RectOf(*block);
        // The expected width comes from the same measuring helpers the drawing uses, plus 5 pixels
        // on each side.
        const int pillWidth
            = BlockDrawing::PillRect(BlockDrawing::TextWidth(shown, BlockDrawing::LabelFont()), {}).Width();
        EXPECT_EQ(rect.Width(), pillWidth + 10);
        EXPECT_EQ(rect.Height(), 20);
        // Draw must report a change exactly when the width changed on this paint.
        EXPECT_EQ(changed, rect.Width() != before) << "Draw reports a change of width";
        EXPECT_GT(rect.Width(), 0);

        canvas = RenderCanvas(graph);
        // The name pill sits 5 pixels in from each end, from 18 to 2 above
        // the bottom edge.
        const CRect pill { rect.left + 5, rect.bottom - 18, rect.right - 5, rect.bottom - 2 };
        ExpectPillFill(canvas, pill, kPillFill);
        // At the left edge the empty function shows the lighter outline colour, and two pixels in
        // the darker body.
        EXPECT_EQ(PixelHex(canvas, rect.left, rect.top + 10), Hex(QColor(1, 75, 101))) << "outline";
        EXPECT_EQ(PixelHex(canvas, rect.left + 2, rect.top + 10), Hex(QColor(0, 62, 88))) << "body";
    }
}

TEST(FunctionRender, CodeBlockNamePillSitsOnItsTopEdge)
{
    CDesignGraph graph;
    const int id = graph.AddBlock(BlockType::Code, 480, 270);
    CGraphicObject* block = graph.FindBlock(id);
    ASSERT_NE(block, nullptr);
    SetText(*block, CodeParam::FunctionName, "read sensor");
    graph.RefreshBlocks();
    const QImage canvas = RenderCanvas(graph);
    const CRect rect = RectOf(*block);
    // A code block keeps a fixed 100 x 50 size, whatever its name.
    ASSERT_EQ(rect.Width(), 100);
    ASSERT_EQ(rect.Height(), 50);
    // The pill is measured for "read_sensor", the form the block shows of the name "read sensor".
    const CRect measured = BlockDrawing::MeasureLabel("read_sensor", rect);
    // The pill is 16 pixels high, straddling the top edge from 6 above it to 10 below.
    const CRect pill { measured.left, rect.top - 6, measured.right, rect.top + 10 };
    ExpectPillFill(canvas, pill, kPillFill);
    // The pixel just left of the pill is not its fill, so the pill is no wider than measured.
    EXPECT_NE(PixelHex(canvas, pill.left - 1, pill.top + 8), Hex(kPillFill));
    EXPECT_EQ(PixelHex(canvas, pill.left + 8, pill.top), Hex(kPillOutline)) << "top of the pill";
    EXPECT_EQ(PixelHex(canvas, pill.left + 8, pill.bottom - 1), Hex(kPillOutline)) << "bottom of the pill";
}

// name gives each instantiated test its suffix; type is the block kind to add.
struct BodyCase {
    const char* name;
    int type;
};

class DarkBodyRender : public testing::TestWithParam<BodyCase> { };

TEST_P(DarkBodyRender, DrawsTheBodyAndItsIcon)
{
    CDesignGraph graph;
    const int id = graph.AddBlock(GetParam().type, 480, 270);
    CGraphicObject* block = graph.FindBlock(id);
    ASSERT_NE(block, nullptr);
    const QImage canvas = RenderCanvas(graph);
    const CRect rect = RectOf(*block);
    // Both kinds share the same 100 x 50 body.
    ASSERT_EQ(rect.Width(), 100);
    ASSERT_EQ(rect.Height(), 50);
    // Across each edge: the outline, 3 pixels of body, then the inside.
    const std::string across[] = { Hex(QColor(200, 200, 200)), Hex(QColor(0, 62, 88)), Hex(QColor(0, 62, 88)),
        Hex(QColor(0, 62, 88)), Hex(QColor(1, 75, 101)), Hex(QColor(1, 75, 101)) };
    const int y = rect.top + 30;
    const int x = rect.left + 10;
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(std::to_string(i) + " pixels in");
        EXPECT_EQ(PixelHex(canvas, rect.left + i, y), across[i]) << "left edge";
        EXPECT_EQ(PixelHex(canvas, rect.right - 1 - i, y), across[i]) << "right edge";
        EXPECT_EQ(PixelHex(canvas, x, rect.bottom - 1 - i), across[i]) << "bottom edge";
        // The code block's name covers its top edge.
        if (GetParam().type == BlockType::StartUp) {
            EXPECT_EQ(PixelHex(canvas, x, rect.top + i), across[i]) << "top edge";
        }
    }
    // The rounded corner leaves the rect's own corner pixel as background.
    EXPECT_EQ(PixelHex(canvas, rect.left, rect.top), Hex(BackgroundOf(canvas))) << "rounded corner";

    // The 48 x 48 icon fills the inner height: 42 x 42, centred.
    const CRect icon { rect.left + 4 + 25, rect.top + 4, rect.left + 4 + 67, rect.bottom - 4 };
    int iconPixels = 0;
    // Starts at top + 12 to stay below the code block's name pill, which reaches top + 10, and
    // stops 6 above the bottom to skip the Flow dot.
    for (int py = rect.top + 12; py < rect.bottom - 6; ++py)
        for (int px = rect.left + 4; px < rect.right - 4; ++px) {
            const bool body = (canvas.pixel(px, py) & 0xFFFFFF) == (QColor(1, 75, 101).rgb() & 0xFFFFFF);
            const bool inIcon = px >= icon.left && px < icon.right && py >= icon.top && py < icon.bottom;
            if (!body) {
                // ASSERT stops at the first stray pixel, so one misplaced icon does not print
                // hundreds of failures.
                ASSERT_TRUE(inIcon) << "icon pixel " << At(px, py) << " outside " << RectText(icon);
                ++iconPixels;
            }
        }
    // More than 30 differing pixels proves the icon was actually drawn and not just absent.
    EXPECT_GT(iconPixels, 30);
    EXPECT_FALSE(block->m_iconName.empty());
}

TEST_P(DarkBodyRender, MissingIconIsForgottenAndNotDrawn)
{
    WithoutPictures noPictures;
    ASSERT_TRUE(noPictures.IsValid());
    CDesignGraph graph;
    const int id = graph.AddBlock(GetParam().type, 480, 270);
    CGraphicObject* block = graph.FindBlock(id);
    ASSERT_NE(block, nullptr);
    // The icon name is set when the block is created, before any paint looks for the picture.
    ASSERT_FALSE(block->m_iconName.empty());
    const QImage canvas = RenderCanvas(graph);
    // A failed load clears the name, so later paints stop looking for the picture.
    EXPECT_TRUE(block->m_iconName.empty());
    EXPECT_TRUE(block->m_icon.IsEmpty());
    const CRect rect = RectOf(*block);
    for (int py = rect.top + 12; py < rect.bottom - 6; ++py)
        for (int px = rect.left + 4; px < rect.right - 4; ++px)
            ASSERT_EQ(PixelHex(canvas, px, py), Hex(QColor(1, 75, 101))) << At(px, py);
}

// Runs both DarkBodyRender tests for the start-up and the code block, named after the case, for
// example ".../StartUp".
INSTANTIATE_TEST_SUITE_P(Blocks, DarkBodyRender,
    testing::Values(BodyCase { "StartUp", BlockType::StartUp }, BodyCase { "Code", BlockType::Code }),
    [](const testing::TestParamInfo<BodyCase>& info) { return std::string(info.param.name); });

TEST(FunctionRender, IconFitsTheInnerRectangle)
{
    struct Case {
        int width;
        int height;
        CRect icon; // relative to the inner rectangle's top-left corner
    };
    // Worked through: 40 x 50 leaves an inner 32 x 42, too narrow, so the icon is 32 - 3 = 29
    // square, at x (32 - 29) / 2 = 1 and y (42 - 29) / 2 = 6; 60 x 120 leaves 52 x 112, giving 49
    // square at 1 and 31.
    const Case cases[] = {
        { 100, 50, { 25, 0, 67, 42 } },
        // Too narrow for the full height: width is inner width - 3, centred.
        { 40, 50, { 1, 6, 30, 35 } },
        { 60, 120, { 1, 31, 50, 80 } },
    };
    // The part of the picture that is not transparent.
    const QImage picture(ProgramFolder() + QStringLiteral("/Modules/startup.png"));
    // This test needs the real picture from the program folder and stops if it cannot be read.
    ASSERT_FALSE(picture.isNull());
    // Starts inverted (left = width, right = 0) so the first opaque pixel sets all four sides.
    CRect visible { picture.width(), picture.height(), 0, 0 };
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (qAlpha(picture.pixel(x, y)) > 0) {
                visible.left = std::min(visible.left, x);
                visible.top = std::min(visible.top, y);
                visible.right = std::max(visible.right, x + 1);
                visible.bottom = std::max(visible.bottom, y + 1);
            }
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        CDesignGraph graph;
        const int id = graph.AddBlock(BlockType::StartUp, 480, 270);
        CGraphicObject* block = graph.FindBlock(id);
        ASSERT_NE(block, nullptr);
        // Sizes are set directly as fractions of the canvas, and the next asserts check they come
        // back as whole pixels.
        block->m_width = double(c.width) / kCanvasW;
        block->m_height = double(c.height) / kCanvasH;
        const QImage canvas = RenderCanvas(graph);
        const CRect rect = RectOf(*block);
        ASSERT_EQ(rect.Width(), c.width);
        ASSERT_EQ(rect.Height(), c.height);
        // The body's frame is 4 pixels deep on every side.
        const CRect inner { rect.left + 4, rect.top + 4, rect.right - 4, rect.bottom - 4 };
        const CRect icon { inner.left + c.icon.left, inner.top + c.icon.top, inner.left + c.icon.right,
            inner.top + c.icon.bottom };
        // The Flow dot reaches into the inner rectangle at the bottom middle.
        const int dotX = (rect.left + rect.right) / 2;
        // Starts inverted so the first pixel that is not the inside colour sets all four sides.
        CRect found { kCanvasW, kCanvasH, 0, 0 };
        for (int py = inner.top; py < inner.bottom; ++py)
            for (int px = inner.left; px < inner.right; ++px) {
                // Skips the 10 pixel wide, 5 pixel deep spot the Flow dot covers at the bottom
                // middle.
                if (py >= rect.bottom - 5 && px >= dotX - 5 && px < dotX + 5)
                    continue;
                if ((canvas.pixel(px, py) & 0xFFFFFF) != (QColor(1, 75, 101).rgb() & 0xFFFFFF)) {
                    found.left = std::min(found.left, px);
                    found.top = std::min(found.top, py);
                    found.right = std::max(found.right, px + 1);
                    found.bottom = std::max(found.bottom, py + 1);
                }
            }
        // Where the picture's visible part lands once the picture is scaled
        // into the icon's box, give or take the pixel a smooth scale blurs.
        const double scaleX = double(icon.Width()) / picture.width();
        const double scaleY = double(icon.Height()) / picture.height();
        const double expected[] = { icon.left + visible.left * scaleX, icon.top + visible.top * scaleY,
            icon.left + visible.right * scaleX, icon.top + visible.bottom * scaleY };
        const int actual[] = { found.left, found.top, found.right, found.bottom };
        const char* const sides[] = { "left", "top", "right", "bottom" };
        // A tolerance of 1.5 pixels absorbs the blur of smooth scaling at the edges.
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(actual[i], expected[i], 1.5)
                << sides[i] << " of the icon: found " << RectText(found) << ", icon box " << RectText(icon);
    }
}

// --- Hardware blocks ---------------------------------------------------------

TEST(HardwareRender, DisplayWithoutPictureIsTheSubstituteModule)
{
    WithoutPictures noPictures;
    ASSERT_TRUE(noPictures.IsValid());
    CDesignGraph graph;
    const int id = graph.AddBlock(BlockType::Display, 480, 270);
    CGraphicObject* display = graph.FindBlock(id);
    ASSERT_NE(display, nullptr);
    const QImage canvas = RenderCanvas(graph);
    const CRect r = RectOf(*display);
    // Without the picture a display falls back to a fixed 190 x 85 module.
    ASSERT_EQ(r.Width(), 190);
    ASSERT_EQ(r.Height(), 85);
    const int midX = (r.left + r.right) / 2;
    const int midY = (r.top + r.bottom) / 2;
    struct Probe {
        const char* what;
        int x;
        int y;
        QColor colour;
    };
    // Each probe names the part of the substitute drawing it expects, so a failure says which part
    // is wrong.
    const Probe probes[] = {
        { "board near the top-left corner", r.left + 2, r.top + 20, kModuleGreen },
        { "board along the top", r.left + 20, r.top + 3, kModuleGreen },
        { "board near the bottom-right corner", r.right - 3, r.bottom - 20, kModuleGreen },
        { "bezel", r.left + 12, midY, QColor(15, 22, 32) },
        { "bezel's top-left frame", r.left + 9, midY, QColor(80, 88, 97) },
        { "bezel's top frame", midX, r.top + 12, QColor(80, 88, 97) },
        { "bezel's right frame", r.right - 10, midY, QColor(0, 0, 0) },
        { "bezel's bottom frame", midX, r.bottom - 13, QColor(0, 0, 0) },
        { "glass", midX, midY, QColor(161, 230, 54) },
        { "glass's left frame", r.left + 17, midY, QColor(67, 96, 43) },
        { "glass's top frame", midX, r.top + 23, QColor(67, 96, 43) },
        { "bezel above the glass", midX, r.top + 22, QColor(15, 22, 32) },
        { "glass's right frame", r.right - 18, midY, QColor(110, 131, 86) },
        { "glass's bottom frame", midX, r.bottom - 24, QColor(110, 131, 86) },
        { "top-left hole", r.left + 6, r.top + 6, QColor(37, 37, 38) },
        { "top-left hole's rim", r.left + 1, r.top + 6, QColor(164, 143, 123) },
        { "bottom-right hole", r.right - 6, r.bottom - 6, QColor(37, 37, 38) },
        { "strip", r.right - 4, midY, QColor(225, 224, 226) },
        { "strip's top", r.right - 8, midY - 12, QColor(225, 224, 226) },
        { "strip's bottom", r.right - 1, midY + 11, QColor(225, 224, 226) },
        { "board above the strip", r.right - 4, midY - 13, kModuleGreen },
        { "board below the strip", r.right - 4, midY + 12, kModuleGreen },
        { "board left of the strip", r.right - 9, midY, kModuleGreen },
    };
    // Every probe is checked, not just the first, so one run shows all parts that differ.
    for (const Probe& p : probes)
        EXPECT_EQ(PixelHex(canvas, p.x, p.y), Hex(p.colour)) << p.what << " at " << At(p.x, p.y);
}

TEST(HardwareRender, EncoderAndButtonWithoutPictureArePlainGreenRectangles)
{
    WithoutPictures noPictures;
    ASSERT_TRUE(noPictures.IsValid());
    // Both kinds fall back to the same 190 x 85 rectangle when their picture is missing.
    for (const int type : { BlockType::Rotary, BlockType::Button }) {
        SCOPED_TRACE("type " + std::to_string(type));
        CDesignGraph graph;
        const int id = graph.AddBlock(type, 480, 270);
        CGraphicObject* block = graph.FindBlock(id);
        ASSERT_NE(block, nullptr);
        const QImage canvas = RenderCanvas(graph);
        const CRect r = RectOf(*block);
        EXPECT_EQ(r.Width(), 190);
        EXPECT_EQ(r.Height(), 85);
        // Nothing but the rectangle anywhere on the canvas: no pin labels.
        const QRgb background = canvas.pixel(0, 0);
        int wrong = 0;
        std::string first;
        for (int y = 0; y < kCanvasH; ++y)
            for (int x = 0; x < kCanvasW; ++x) {
                const bool inside = x >= r.left && x < r.right && y >= r.top && y < r.bottom;
                const QRgb expected = inside ? kModuleGreen.rgb() : background;
                if ((canvas.pixel(x, y) & 0xFFFFFF) != (expected & 0xFFFFFF) && wrong++ == 0)
                    first = At(x, y) + " is " + PixelHex(canvas, x, y);
            }
        EXPECT_EQ(wrong, 0) << first;
    }
}

TEST(HardwareRender, MissingPictureIsLookedForAgainOnTheNextPaint)
{
    CDesignGraph graph;
    int id = 0;
    {
        WithoutPictures noPictures;
        ASSERT_TRUE(noPictures.IsValid());
        id = graph.AddBlock(BlockType::Button, 480, 270);
        RenderCanvas(graph);
        // The first paint, without the picture, uses the 190 pixel substitute width.
        EXPECT_EQ(RectOf(*graph.FindBlock(id)).Width(), 190);
    }
    QImage canvas = NewCanvas();
    // With the picture back, the next Draw loads it and resizes the block, so the missing picture
    // was not remembered.
    EXPECT_TRUE(DrawInto(graph, canvas)) << "the picture gives the block its size";
    const CRect r = RectOf(*graph.FindBlock(id));
    // The button's picture is 70 x 70.
    EXPECT_EQ(r.Width(), 70);
    EXPECT_EQ(r.Height(), 70);
}

TEST(HardwareRender, DisplayTakesItsPictureSizeAndLabelsItsPins)
{
    struct Case {
        int variant;
        int wiring;
        int address;
        int width;
        int height;
        const char* addressText;
        const char* sda;
        const char* scl;
        QColor bus;
    };
    const QColor uno(103, 139, 178);
    const QColor mega(178, 103, 166);
    // Variant 0 is 16 x 2 at 190 x 85 and variant 1 is 20 x 4 at 233 x 142; wiring 0 labels the
    // bus A4/A5 in one colour and wiring 1 labels it 20/21 in another; address 0 shows 0x27 and 1
    // shows 0x3F.
    const Case cases[] = {
        { 0, 0, 0, 190, 85, "0x27", "A4", "A5", uno },
        { 1, 0, 0, 233, 142, "0x27", "A4", "A5", uno },
        { 0, 1, 1, 190, 85, "0x3F", "20", "21", mega },
        { 1, 1, 1, 233, 142, "0x3F", "20", "21", mega },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("variant " + std::to_string(c.variant) + ", wiring " + std::to_string(c.wiring) + ", address "
            + std::to_string(c.address));
        CDesignGraph graph;
        const int id = graph.AddBlock(BlockType::Display, 480, 270);
        CGraphicObject* display = graph.FindBlock(id);
        ASSERT_NE(display, nullptr);
        // A first paint with the defaults, so the settings below change a
        // display that already has its picture.
        RenderCanvas(graph);
        SetValue(*display, DisplayParam::Variant, c.variant);
        SetValue(*display, DisplayParam::Wiring, c.wiring);
        SetValue(*display, DisplayParam::Address, c.address);
        QImage canvas = NewCanvas();
        // Only variant 1 loads a picture of another size; variant 0 keeps 190 x 85, so Draw
        // reports no change.
        EXPECT_EQ(DrawInto(graph, canvas), c.variant == 1) << "another picture, another size";
        canvas = RenderCanvas(graph);
        const CRect r = RectOf(*display);
        ASSERT_EQ(r.Width(), c.width);
        ASSERT_EQ(r.Height(), c.height);
        const int centre = (r.left + r.right) / 2;
        const int half = r.Width() / 2;
        struct Pill {
            const char* text;
            int centreX;
            int top;
            QColor fill;
        };
        // The address pill hangs below the block's right end; GND, VCC and the two bus pins sit
        // left of the block, 20 pixels apart from top + 10 down.
        const Pill pills[] = {
            { c.addressText, centre + half - 12, r.bottom + 2, QColor(204, 180, 38) },
            { "GND", centre - half - 15, r.top + 10, QColor(200, 200, 200) },
            { "VCC", centre - half - 15, r.top + 30, QColor(178, 103, 103) },
            { c.sda, centre - half - 12, r.top + 50, c.bus },
            { c.scl, centre - half - 12, r.top + 70, c.bus },
        };
        for (const Pill& p : pills) {
            SCOPED_TRACE(p.text);
            ExpectPillFill(
                canvas, BlockDrawing::MeasureLabel(p.text, BlockDrawing::AnchorRect(p.centreX, p.top + 10)), p.fill);
        }
    }
}

TEST(HardwareRender, ButtonTagShowsItsTriggerColour)
{
    struct Case {
        int trigger;
        QColor colour;
    };
    const QColor grey(128, 128, 128);
    // Triggers 0 and 1 share grey; each of the others has its own colour.
    const Case cases[] = {
        { 0, grey },
        { 1, grey },
        { 2, QColor(255, 221, 0) },
        { 3, QColor(58, 190, 226) },
        { 4, QColor(0, 255, 169) },
        { 5, QColor(255, 0, 174) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("trigger " + std::to_string(c.trigger));
        CDesignGraph graph;
        const int id = graph.AddBlock(BlockType::Button, 480, 270);
        CGraphicObject* button = graph.FindBlock(id);
        ASSERT_NE(button, nullptr);
        SetValue(*button, ButtonParam::Trigger, c.trigger);
        // Pin 7 gives the pin pill a known one-character text to measure.
        SetValue(*button, ButtonParam::Pin, 7);
        const QImage canvas = RenderCanvas(graph);
        const CRect r = RectOf(*button);
        ASSERT_EQ(r.Width(), 70);
        ASSERT_EQ(r.Height(), 70);
        const int centre = (r.left + r.right) / 2;
        // For the 70 pixel wide button the tag is centred 65 pixels right of the block's centre,
        // outside its right edge.
        const int tagX = centre + r.Width() - 5;
        // The tag is 32 x 12; all four corners carry the trigger colour and the pixels just beyond
        // its left and right sides do not.
        const CRect tag { tagX - 16, r.top + 8, tagX + 16, r.top + 20 };
        EXPECT_EQ(PixelHex(canvas, tag.left, tag.top), Hex(c.colour));
        EXPECT_EQ(PixelHex(canvas, tag.right - 1, tag.top), Hex(c.colour));
        EXPECT_EQ(PixelHex(canvas, tag.left, tag.bottom - 1), Hex(c.colour));
        EXPECT_EQ(PixelHex(canvas, tag.right - 1, tag.bottom - 1), Hex(c.colour));
        EXPECT_NE(PixelHex(canvas, tag.left - 1, tag.top + 6), Hex(c.colour));
        EXPECT_NE(PixelHex(canvas, tag.right, tag.top + 6), Hex(c.colour));

        // The pin pill lies over the GND pill: its left end and GND's right.
        const CRect pin = BlockDrawing::MeasureLabel("7", BlockDrawing::AnchorRect(centre - 10, r.bottom + 14));
        const CRect gnd = BlockDrawing::MeasureLabel("GND", BlockDrawing::AnchorRect(centre + 15, r.bottom + 14));
        ExpectPillFill(canvas, pin, QColor(103, 139, 178));
        // Left of the pin pill is background.
        EXPECT_EQ(PixelHex(canvas, pin.left - 1, pin.top + 8), Hex(BackgroundOf(canvas)));
        // The right end of GND runs fill, outline, then background, so GND keeps its full width.
        EXPECT_EQ(PixelHex(canvas, gnd.right - 2, gnd.top + 8), Hex(QColor(200, 200, 200)));
        EXPECT_EQ(PixelHex(canvas, gnd.right - 1, gnd.top + 8), Hex(kPillOutline));
        EXPECT_EQ(PixelHex(canvas, gnd.right, gnd.top + 8), Hex(BackgroundOf(canvas)));
    }
}

TEST(HardwareRender, EncoderPictureAndPinsFollowThePullUpSetting)
{
    CDesignGraph graph;
    const int id = graph.AddBlock(BlockType::Rotary, 480, 270);
    CGraphicObject* rotary = graph.FindBlock(id);
    ASSERT_NE(rotary, nullptr);
    QImage canvas = RenderCanvas(graph);
    CRect r = RectOf(*rotary);
    // The default encoder picture is 80 x 80, with pin pill "4" above it.
    EXPECT_EQ(r.Width(), 80);
    EXPECT_EQ(r.Height(), 80);
    int centre = (r.left + r.right) / 2;
    ExpectPillFill(canvas, BlockDrawing::MeasureLabel("4", BlockDrawing::AnchorRect(centre + 15, r.top - 14)),
        QColor(169, 111, 152));

    // Parameter 8 is set by its index; value 1 switches to a 100 x 130 picture and adds a VCC pill
    // below the block.
    SetValue(*rotary, 8, 1);
    // The new picture has another size, so Draw reports a change.
    EXPECT_TRUE(DrawInto(graph, canvas)) << "another picture, another size";
    canvas = RenderCanvas(graph);
    r = RectOf(*rotary);
    EXPECT_EQ(r.Width(), 100);
    EXPECT_EQ(r.Height(), 130);
    centre = (r.left + r.right) / 2;
    ExpectPillFill(canvas, BlockDrawing::MeasureLabel("VCC", BlockDrawing::AnchorRect(centre - 12, r.bottom + 30)),
        QColor(175, 104, 101));
}

// --- The design ----------------------------------------------------------------

TEST(DesignRender, FillBackgroundPaintsTheDesignColourIntoItsRectangle)
{
    struct Case {
        // The stored value is byte-swapped: 0x00FF8000 has red 0x00, green 0x80 = 128 and blue
        // 0xFF, giving (0, 128, 255).
        uint32_t colorref; // 0x00BBGGRR, as the project file stores it
        QColor colour;
    };
    const Case cases[] = {
        { 0x00262525, QColor(37, 37, 38) }, // a new design
        { 0x000000FF, QColor(255, 0, 0) },
        { 0x00FF8000, QColor(0, 128, 255) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Hex(c.colour));
        CDesignGraph graph;
        graph.m_background = c.colorref;
        QImage image(50, 40, QImage::Format_RGB32);
        image.fill(Qt::black);
        {
            QPainter painter(&image);
            // Width 20 and height 10 at offset (5, 7) should fill x 5 to 24 and y 7 to 16 and
            // leave the rest black.
            graph.FillBackground(painter, 20, 10, 5, 7);
        }
        int wrong = 0;
        std::string first;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 50; ++x) {
                const bool inside = x >= 5 && x < 25 && y >= 7 && y < 17;
                const std::string expected = inside ? Hex(c.colour) : Hex(QColor(Qt::black));
                if (PixelHex(image, x, y) != expected && wrong++ == 0)
                    first = At(x, y) + " is " + PixelHex(image, x, y) + ", expected " + expected;
            }
        EXPECT_EQ(wrong, 0) << first;
    }
    CDesignGraph graph;
    // A fresh graph fills even the far corner of the canvas with the default background.
    EXPECT_EQ(PixelHex(RenderCanvas(graph), 1919, 1079), Hex(kBackground));
}

TEST(DesignRender, SingleSelectedBlockHasAHaloGrownByItsMargin)
{
    struct Case {
        const char* name;
        int type;
        int margin;
    };
    // Code and start-up blocks have a 6 pixel margin, the empty function 2.
    const Case cases[] = {
        { "code", BlockType::Code, 6 },
        { "start-up", BlockType::StartUp, 6 },
        { "empty function", BlockType::EmptyFunction, 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDesignGraph graph;
        const int id = graph.AddBlock(c.type, 480, 270);
        CGraphicObject* block = graph.FindBlock(id);
        ASSERT_NE(block, nullptr);
        ASSERT_EQ(block->m_margin, c.margin);
        if (c.type != BlockType::StartUp) {
            // A short name keeps the code block's name pill off the halo's
            // top edge.
            SetText(*block, CodeParam::FunctionName, "f");
            graph.RefreshBlocks();
        }
        const QImage unselected = RenderCanvas(graph);
        graph.SelectOnly(id);
        const QImage selected = RenderCanvas(graph);
        const CRect r = RectOf(*block);
        const int m = c.margin;
        const int y = r.top + r.Height() / 2;
        const std::string background = Hex(BackgroundOf(selected));
        // Unselected, the pixel just outside the block is background, so the halo appears only on
        // selection.
        EXPECT_EQ(PixelHex(unselected, r.left - 1, y), background);
        // From outside in: background, outline at the margin's distance, then halo fill up to the
        // block.
        EXPECT_EQ(PixelHex(selected, r.left - m, y), Hex(kHaloOutline));
        EXPECT_EQ(PixelHex(selected, r.left - 1, y), Hex(kHalo));
        EXPECT_EQ(PixelHex(selected, r.left - m - 1, y), background);
        if (c.type != BlockType::EmptyFunction) {
            // The empty function's Flow dot covers its right edge.
            EXPECT_EQ(PixelHex(selected, r.right + m - 1, y - 8), Hex(kHaloOutline));
            EXPECT_EQ(PixelHex(selected, r.right + m, y - 8), background);
        }
        // The bottom edge is exclusive like the right, so the outline is at bottom + m - 1.
        EXPECT_EQ(PixelHex(selected, r.left + 10, r.bottom + m - 1), Hex(kHaloOutline));
        EXPECT_EQ(PixelHex(selected, r.left + 10, r.bottom + m), background);
        // The halo's corner is rounded: its corner pixel is background, while 7 pixels along the
        // top is the outline.
        EXPECT_EQ(PixelHex(selected, r.left - m, r.top - m), background) << "rounded corner";
        EXPECT_EQ(PixelHex(selected, r.left - m + 7, r.top - m), Hex(kHaloOutline));
        EXPECT_EQ(PixelHex(selected, r.left - m + 7, r.top - m - 1), background);
    }
}

TEST(DesignRender, HaloOfAMenuShowsInsideItsFrame)
{
    // A menu has no margin: its halo lies under the block, visible in the
    // border around the preview.
    CDesignGraph graph;
    const int id = graph.AddBlock(BlockType::Menu, 480, 270);
    const QImage unselected = RenderCanvas(graph);
    graph.SelectOnly(id);
    const QImage selected = RenderCanvas(graph);
    const CRect r = RectOf(*graph.FindBlock(id));
    // The probe is 2 pixels into the menu's 5 pixel border beside the preview.
    EXPECT_EQ(PixelHex(unselected, r.left + 2, r.top + 20), Hex(BackgroundOf(unselected)));
    EXPECT_EQ(PixelHex(selected, r.left + 2, r.top + 20), Hex(kHalo));
    // Nothing shows outside the menu's rect.
    EXPECT_EQ(PixelHex(selected, r.left - 1, r.top + 20), Hex(BackgroundOf(selected)));
}

TEST(DesignRender, TheViewsMarksColourTheHalo)
{
    CDesignGraph graph;
    const int id = graph.AddBlock(BlockType::Code, 480, 270);
    const int other = graph.AddBlock(BlockType::Code, 960, 540);
    const CRect r = RectOf(*graph.FindBlock(id));
    const CRect o = RectOf(*graph.FindBlock(other));
    const int y = r.top + 25;
    graph.SelectOnly(id);
    // Paints as DrawInto does, but passes view marks to Draw; the first field of CViewMarks is
    // tested as the refused block and the second as the block the device shows.
    const auto paint = [&](const CViewMarks& marks) {
        QImage canvas = NewCanvas();
        QPainter painter(&canvas);
        PrepareCanvasPainter(painter);
        graph.FillBackground(painter, kCanvasW, kCanvasH, 0, 0);
        graph.Draw(painter, kCanvasW, kCanvasH, 0, 0, nullptr, marks);
        return canvas;
    };

    // Marking the selected block refused turns its whole halo red out to the 6 pixel margin.
    QImage canvas = paint({ id, 0 });
    EXPECT_EQ(PixelHex(canvas, r.left - 3, y), Hex(kRed));
    EXPECT_EQ(PixelHex(canvas, r.left - 6, y), Hex(kRed)) << "red to its edge, plainly not a selection";
    canvas = paint({});
    EXPECT_EQ(PixelHex(canvas, r.left - 3, y), Hex(kHalo));

    // A refused block that is not the selected one changes nothing.
    canvas = paint({ other, 0 });
    EXPECT_EQ(PixelHex(canvas, r.left - 3, y), Hex(kHalo));
    EXPECT_EQ(PixelHex(canvas, o.left - 3, o.top + 25), Hex(BackgroundOf(canvas)));

    // The block the device shows gets a green halo of its own, selected or
    // not.
    canvas = paint({ 0, other });
    EXPECT_EQ(PixelHex(canvas, o.left - 3, o.top + 25), Hex(kLive));
    EXPECT_EQ(PixelHex(canvas, r.left - 3, y), Hex(kHalo));
    // On the selected block the green halo replaces the orange one.
    canvas = paint({ 0, id });
    EXPECT_EQ(PixelHex(canvas, r.left - 3, y), Hex(kLive));
}

/// The pixels of the place where the selection number of a block goes.
QImage NumberPatch(const QImage& canvas, const CRect& r)
{
    // An 8 x 16 patch from 10 pixels left of the block and 1 above its top, where a multiple
    // selection puts the block's number.
    return canvas.copy(r.left - 10, r.top - 1, 8, 16);
}

int RedPixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (IsRed(image.pixel(x, y)))
                ++count;
    return count;
}

int SelectionOrangePixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (IsSelectionOrange(image.pixel(x, y)))
                ++count;
    return count;
}

TEST(DesignRender, MultipleSelectionGetsFramesAndNumbersInsteadOfAHalo)
{
    CDesignGraph graph;
    const int a = graph.AddBlock(BlockType::Code, 480, 270);
    const int b = graph.AddBlock(BlockType::Code, 960, 540);
    const CRect ra = RectOf(*graph.FindBlock(a));
    const CRect rb = RectOf(*graph.FindBlock(b));
    auto render = [&](const std::vector<int>& selection) {
        // Selecting the first id alone, then toggling in the rest, makes the vector's order the
        // order of selection.
        graph.SelectOnly(selection.front());
        for (size_t i = 1; i < selection.size(); ++i)
            graph.ToggleSelection(selection[i]);
        return RenderCanvas(graph);
    };
    const QImage ab = render({ a, b });
    for (const CRect& r : { ra, rb }) {
        SCOPED_TRACE("block at " + RectText(r));
        // Two pixels wide, two pixels off the block.
        for (const int out : { 2, 3 }) {
            const CRect frame { r.left - out, r.top - out, r.right + out, r.bottom + out };
            for (int x = frame.left; x < frame.right; ++x) {
                ASSERT_EQ(PixelHex(ab, x, frame.top), Hex(kSelectionMark)) << At(x, frame.top);
                ASSERT_EQ(PixelHex(ab, x, frame.bottom - 1), Hex(kSelectionMark)) << At(x, frame.bottom - 1);
            }
            for (int y = frame.top; y < frame.bottom; ++y) {
                ASSERT_EQ(PixelHex(ab, frame.left, y), Hex(kSelectionMark)) << At(frame.left, y);
                ASSERT_EQ(PixelHex(ab, frame.right - 1, y), Hex(kSelectionMark)) << At(frame.right - 1, y);
            }
        }
        const int y = r.top + 25;
        // The pixel right beside the block is background, the gap between block and frame.
        EXPECT_EQ(PixelHex(ab, r.left - 1, y), Hex(BackgroundOf(ab))) << "the frame stands off the block";
        // 4 pixels out, beyond the frame, is background, so no halo is drawn for a multiple
        // selection.
        EXPECT_EQ(PixelHex(ab, r.left - 4, y), Hex(BackgroundOf(ab))) << "no halo";
        EXPECT_EQ(PixelHex(ab, r.left - 4, r.bottom + 3), Hex(BackgroundOf(ab))) << "no halo";
        EXPECT_GT(SelectionOrangePixels(NumberPatch(ab, r)), 3) << "a number left of the top-left corner";
        EXPECT_EQ(RedPixels(NumberPatch(ab, r)), 0) << "red is for failed checks";
    }
    // The numbers follow the order of selection: "1" at a, "2" at b, and
    // swapped when b was selected first.
    const QImage ba = render({ b, a });
    // Swapping the order swaps the patches: what a shows first, b shows when selected first, and
    // the reverse.
    EXPECT_EQ(NumberPatch(ab, ra), NumberPatch(ba, rb));
    EXPECT_EQ(NumberPatch(ab, rb), NumberPatch(ba, ra));
    EXPECT_NE(NumberPatch(ab, ra), NumberPatch(ab, rb));
    // An id without a block takes no number.
    const QImage withGap = render({ a, 999, b });
    EXPECT_EQ(NumberPatch(withGap, rb), NumberPatch(ab, rb));
}

TEST(DesignRender, ErrorLabelsOfDuplicatedIdentifiers)
{
    struct Case {
        const char* name;
        int type;
        int textIndex;
        int mark;
        const char* label;
    };
    // Identical IDs set error mark 1 and identical function names mark 2, each with its own label
    // text.
    const Case cases[] = {
        { "menus", BlockType::Menu, MenuParam::TextId, 1, "Error: Identical ID" },
        { "screens", BlockType::Screen, ScreenParam::TextId, 1, "Error: Identical ID" },
        { "code blocks", BlockType::Code, CodeParam::FunctionName, 2, "Error: Identical Function Name" },
        { "empty functions", BlockType::EmptyFunction, CodeParam::FunctionName, 2, "Error: Identical Function Name" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDesignGraph graph;
        const int first = graph.AddBlock(c.type, 480, 270);
        const int second = graph.AddBlock(c.type, 960, 540);
        SetText(*graph.FindBlock(first), c.textIndex, "same");
        SetText(*graph.FindBlock(second), c.textIndex, "same");
        // The refresh is what finds the duplicates and sets both blocks' marks.
        graph.RefreshBlocks();
        const QImage canvas = RenderCanvas(graph);
        for (const int id : { first, second }) {
            const CGraphicObject& block = *graph.FindBlock(id);
            ASSERT_EQ(block.m_errorMark, c.mark);
            const CRect r = RectOf(block);
            // The second label hangs 10 pixels lower than the first.
            const int lower = c.mark == 2 ? 10 : 0;
            const CRect pill
                = BlockDrawing::MeasureLabel(c.label, { r.left, r.top + lower, r.right, r.bottom + lower });
            ExpectPillFill(canvas, pill, kRed);
            // Red ends just above and below the pill, so it is no taller than measured.
            EXPECT_NE(PixelHex(canvas, pill.left + 1, pill.top - 2), Hex(kRed)) << "above the label";
            EXPECT_NE(PixelHex(canvas, pill.left + 1, pill.bottom + 1), Hex(kRed)) << "below the label";
        }
    }
}

TEST(DesignRender, LinksToMissingBlocksOrBlocksWithoutInputAreNotDrawn)
{
    // Two designs that differ only in the link under test; a link that must
    // not be drawn leaves them pixel for pixel alike.
    auto build = [](CDesignGraph& graph, int& menu, int& code, int& display) {
        menu = graph.AddBlock(BlockType::Menu, 240, 135);
        code = graph.AddBlock(BlockType::Code, 960, 270);
        display = graph.AddBlock(BlockType::Display, 960, 675);
    };
    struct Case {
        const char* name;
        std::function<void(CDesignGraph&, int menu, int code, int display)> link;
        bool drawn;
    };
    const Case cases[] = {
        { "item to a code block",
            [](CDesignGraph& g, int menu, int code, int) { g.SetLink(menu, code, ConnectorKind::FirstItemKey); },
            true },
        { "item to a deleted block",
            [](CDesignGraph& g, int menu, int code, int) {
                g.SetLink(menu, code, ConnectorKind::FirstItemKey);
                g.DeleteBlock(code);
            },
            false },
        { "BACK to a deleted block",
            [](CDesignGraph& g, int menu, int code, int) {
                g.SetLink(menu, code, ConnectorKind::Back);
                g.DeleteBlock(code);
            },
            false },
        { "item to a display",
            [](CDesignGraph& g, int menu, int, int display) {
                // The target is set straight into the connector, bypassing SetLink, to point an
                // item at a block without an input.
                g.FindBlock(menu)->m_items[0].connector.target = display;
            },
            false },
        { "BACK to a display",
            [](CDesignGraph& g, int menu, int, int display) { g.FindBlock(menu)->m_connectors[0].target = display; },
            false },
        { "item to an id never used",
            [](CDesignGraph& g, int menu, int, int) { g.FindBlock(menu)->m_items[0].connector.target = 4711; }, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The ids from the second build overwrite those of the first; the test relies on both
        // builds handing out the same ids.
        int menu = 0, code = 0, display = 0;
        CDesignGraph linked;
        build(linked, menu, code, display);
        c.link(linked, menu, code, display);
        CDesignGraph plain;
        build(plain, menu, code, display);
        // When a case deleted the code block, the plain design loses it too, so the link stays the
        // only difference.
        if (!linked.FindBlock(code))
            plain.DeleteBlock(code);
        const QImage withLink = RenderCanvas(linked);
        const QImage without = RenderCanvas(plain);
        // A drawn link must change the picture; one that must not be drawn must leave it pixel for
        // pixel identical.
        if (c.drawn) {
            EXPECT_NE(withLink, without);
        } else {
            EXPECT_EQ(withLink, without);
        }
    }
}

} // namespace
