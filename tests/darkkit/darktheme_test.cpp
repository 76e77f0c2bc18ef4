/*
 * Applies ApplyDarkTheme and checks it through rendered pixels and palettes. Pixels come from a
 * menu with a highlighted and a disabled item and from a status bar, and the tooltip background is
 * read from QToolTip. The fixture saves the application's style sheet and tooltip palette before
 * each test and restores them afterwards.
 */
#include "darkkit/darkpalette.h"
#include "darkkit/darktheme.h"

#include <QApplication>
#include <QMenu>
#include <QStatusBar>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

namespace {

/// Applies the theme for one test and puts the application's look back,
/// since all suites share one application.
class DarkThemeTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_sheet = qApp->styleSheet();
        m_tips = QToolTip::palette();
        ApplyDarkTheme(*qApp);
    }
    void TearDown() override
    {
        qApp->setStyleSheet(m_sheet);
        QToolTip::setPalette(m_tips);
    }

private:
    QString m_sheet;
    QPalette m_tips;
};

// Counts the pixels that exactly match the colour.
int CountColour(const QImage& image, const QColor& colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += QColor(image.pixel(x, y)) == colour;
    }
    return count;
}

} // namespace

TEST_F(DarkThemeTest, MenusAreLightOnSurroundWithAccentHighlight)
{
    // A style sheet that fails to parse is dropped without a word; the
    // pixels show whether it took.
    QMenu menu;
    QAction* open = menu.addAction(QStringLiteral("Open project"));
    menu.addAction(QStringLiteral("Close"))->setEnabled(false);
    menu.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    // Highlights "Open project" so the grab shows the accent colour behind it.
    menu.setActiveAction(open);

    const QImage image = menu.grab().toImage();
    const QRect openRect = menu.actionGeometry(open);
    // The sample is 3 px inside the item's left edge at mid-height, to stay clear of the text.
    EXPECT_EQ(QColor(image.pixel(openRect.left() + 3, openRect.center().y())), DarkPalette::Accent());
    const QRect closeRect = menu.actionGeometry(menu.actions().at(1));
    EXPECT_EQ(QColor(image.pixel(closeRect.left() + 3, closeRect.center().y())), DarkPalette::Surround());
    EXPECT_GT(CountColour(image.copy(openRect), QColor(255, 255, 255)), 0) << "light text on the highlight";
    // The disabled item's text is drawn in FrameInner and has no white pixels.
    EXPECT_GT(CountColour(image.copy(closeRect), DarkPalette::FrameInner()), 0) << "disabled item greyed";
    EXPECT_EQ(CountColour(image.copy(closeRect), QColor(255, 255, 255)), 0);
}

TEST_F(DarkThemeTest, StatusBarAndToolTipsAreDark)
{
    QStatusBar bar;
    bar.resize(200, 22);
    // The bar is never shown, and grab renders it anyway.
    EXPECT_EQ(QColor(bar.grab().toImage().pixel(100, 11)), DarkPalette::Surround());
    EXPECT_EQ(QToolTip::palette().color(QPalette::ToolTipBase), DarkPalette::Surround());
}
