// The start-up picture, also at the top of the About box, shows the name on
// a character LCD with its cursor. Checked on the rendered picture: every
// cell of the display must be a character as the LCD draws it or the solid
// block of the cursor, never a character with the cursor drawn over it.
#include "app/splashpicture.h"
#include "model/lcddotmatrix.h"
#include "model/quickbitmap.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

constexpr const char* kRows[] = { "    Menuloom    ", " menus for LCDs " };
constexpr int kColumns = 16;

/// The display's glass as the LCD renderer draws it.
QImage Glass(const std::string& row0, const std::string& row1, int caretRow, int caretColumn)
{
    LcdDotMatrix lcd;
    CQuickBitmap glass;
    const QSize size = lcd.BitmapSize(kColumns, 2);
    glass.Create(size.width(), size.height(), true);
    lcd.FillBackground(glass);
    lcd.DrawRow(glass, 0, row0, caretRow == 0 ? caretColumn : -1);
    lcd.DrawRow(glass, 1, row1, caretRow == 1 ? caretColumn : -1);
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    glass.CopyTo(painter, 0, 0);
    return image;
}

QRect Cell(int row, int column)
{
    const LcdDotMatrix lcd;
    return QRect(column * lcd.CharAdvance(), row * lcd.RowHeight(), lcd.CharAdvance(), lcd.RowHeight());
}

bool SamePixels(const QImage& picture, QPoint at, const QImage& part, const QRect& area)
{
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (picture.pixel(at + QPoint(x, y)) != part.pixel(x, y))
                return false;
        }
    }
    return true;
}

/// Where the glass lies in the picture, found by its first row of text.
std::optional<QPoint> FindGlass(const QImage& picture, const QImage& glass)
{
    const QRect firstRow(0, 0, glass.width(), Cell(0, 0).height());
    for (int y = 0; y + glass.height() <= picture.height(); ++y) {
        for (int x = 0; x + glass.width() <= picture.width(); ++x) {
            if (SamePixels(picture, QPoint(x, y), glass, firstRow))
                return QPoint(x, y);
        }
    }
    return std::nullopt;
}

TEST(SplashPicture, EveryLcdCellIsACharacterOrTheCursorBlock)
{
    const QImage picture = SplashPicture().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(picture.size(), QSize(518, 350));
    const QImage plain = Glass(kRows[0], kRows[1], -1, -1);
    const std::optional<QPoint> at = FindGlass(picture, plain);
    ASSERT_TRUE(at.has_value()) << "the display's first row is not in the picture";

    int cursorCells = 0;
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            SCOPED_TRACE(testing::Message() << "row " << row << ", column " << column);
            // The cursor on an empty cell: a block of lit dots.
            const QImage block = Glass(std::string(kColumns, ' '), std::string(kColumns, ' '), row, column);
            const QRect cell = Cell(row, column);
            const bool character = SamePixels(picture, *at, plain, cell);
            const bool cursor = SamePixels(picture, *at, block, cell);
            EXPECT_TRUE(character || cursor);
            cursorCells += cursor && !character ? 1 : 0;
        }
    }
    EXPECT_EQ(cursorCells, 1) << "the cursor shows once";
}

} // namespace
