/*
 * Turns the palette into Qt style sheets and palettes: the application sheet for the main window's
 * frame, a sheet for borrowed standard dialogs, and field colours for single views. Both sheets
 * are written with @-names and passed through FillDarkColours, which swaps each name for an rgb()
 * value, so a palette change reaches every sheet at once. ApplyDarkTheme also sets the tool tip
 * palette, so tips get the dark colours from the palette as well as from the sheet.
 */
#include "darkkit/darktheme.h"

#include "darkkit/darkpalette.h"

#include <QApplication>
#include <QPalette>
#include <QToolTip>
#include <QWidget>

using DarkPalette::CssColor;

namespace {

/// Fills the named colours of a style sheet in; the names keep the sheets
/// readable.
QString FillDarkColours(QString sheet)
{
    // Disabled items use the inner frame grey: the panels' disabled text
    // colour is too dark to read on the surround.
    const std::pair<QString, QColor> colours[] = {
        { QStringLiteral("@surround"), DarkPalette::Surround() },
        { QStringLiteral("@panel"), DarkPalette::Panel() },
        { QStringLiteral("@field"), DarkPalette::Field() },
        { QStringLiteral("@black"), DarkPalette::FieldText() },
        { QStringLiteral("@text"), DarkPalette::TitleText() },
        { QStringLiteral("@accent"), DarkPalette::Accent() },
        { QStringLiteral("@light"), DarkPalette::AccentLight() },
        { QStringLiteral("@frame"), DarkPalette::FrameOuter() },
        { QStringLiteral("@middle"), DarkPalette::FrameMiddle() },
        { QStringLiteral("@disabled"), DarkPalette::FrameInner() },
    };
    // Plain text replacement of every occurrence of each name. No name is the start of another, so
    // the order of the list does not matter. An @-name missing from the list is left in the sheet
    // as written.
    for (const auto& [name, colour] : colours)
        sheet.replace(name, CssColor(colour));
    return sheet;
}

} // namespace

void ApplyDarkFieldColours(QWidget* view)
{
    // Starting from the view's own palette keeps every role not set below.
    QPalette colours = view->palette();
    // Only the active and inactive groups are changed; the disabled group keeps whatever colours
    // the view already had.
    for (const QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive }) {
        colours.setColor(group, QPalette::Base, DarkPalette::Field());
        colours.setColor(group, QPalette::AlternateBase, DarkPalette::Field());
        colours.setColor(group, QPalette::Text, DarkPalette::FieldText());
        colours.setColor(group, QPalette::Highlight, DarkPalette::Accent());
        colours.setColor(group, QPalette::HighlightedText, DarkPalette::TitleText());
    }
    view->setPalette(colours);
}

QString DarkStandardDialogSheet()
{
    // Every rule is scoped under QDialog, so the sheet styles only dialog contents wherever it is
    // set. Hover and focus share the accent, so the focused button stands out without the pointer.
    return FillDarkColours(QStringLiteral(
        "QDialog { background-color: @surround; }"
        "QDialog QLabel { color: @text; background: transparent; }"
        "QDialog QAbstractItemView, QDialog QLineEdit, QDialog QComboBox { background-color: @field; color: @black;"
        " selection-background-color: @accent; selection-color: @text; border: 1px solid @frame; }"
        "QDialog QComboBox QAbstractItemView { background-color: @field; color: @black; }"
        "QDialog QHeaderView::section { background-color: @panel; color: @black; border: none;"
        " border-right: 1px solid @middle; padding: 2px 4px; }"
        "QDialog QPushButton { background-color: @panel; color: @black; border: 1px solid @frame;"
        " padding: 3px 14px; }"
        "QDialog QPushButton:hover, QDialog QPushButton:focus { background-color: @accent; color: @text; }"
        "QDialog QPushButton:disabled { color: @disabled; background-color: @middle; }"));
}

void ApplyDarkTheme(QApplication& app)
{
    // Named placeholders keep the sheet readable; they are filled in below.
    QString sheet = QStringLiteral(
        "QMenuBar { background-color: @surround; color: @text; }"
        "QMenuBar::item { background: transparent; padding: 2px 8px; }"
        "QMenuBar::item:selected, QMenuBar::item:pressed { background-color: @accent; color: @text; }"
        "QMenuBar::item:disabled { color: @disabled; }"
        "QMenu { background-color: @surround; color: @text; border: 1px solid @frame; }"
        "QMenu::item { padding: 3px 20px 3px 20px; }"
        "QMenu::item:selected { background-color: @accent; color: @text; }"
        "QMenu::item:disabled { color: @disabled; }"
        "QMenu::item:disabled:selected { background-color: @middle; color: @disabled; }"
        "QMenu::separator { height: 1px; background: @middle; margin: 3px 6px; }"
        "QToolBar { background-color: @surround; border: none; spacing: 2px; }"
        "QToolBar::separator { background: @middle; width: 1px; height: 1px; margin: 3px; }"
        "QToolButton { background: transparent; color: @text; border: 1px solid transparent; padding: 2px; }"
        "QToolButton:hover { background-color: @accent; border-color: @light; }"
        "QToolButton:pressed, QToolButton:checked { background-color: @light; border-color: @frame; }"
        "QToolButton:disabled { color: @disabled; }"
        "QDockWidget { color: @text; }"
        "QDockWidget::title { background-color: @surround; color: @text; padding: 3px;"
        " border-bottom: 1px solid @frame; }"
        "QStatusBar { background-color: @surround; color: @text; }"
        "QStatusBar::item { border: none; }"
        "QStatusBar QLabel { color: @text; }"
        "QMainWindow { background-color: @surround; }"
        "QMainWindow::separator { background-color: @middle; width: 4px; height: 4px; }"
        "QMainWindow::separator:hover { background-color: @accent; }"
        "QToolTip { background-color: @surround; color: @text; border: 1px solid @frame; }");
    // Set on the application, the sheet reaches every widget, which is why each rule names a
    // particular class; a sheet set on a single widget, as on the slider, applies on top of it.
    app.setStyleSheet(FillDarkColours(sheet));

    // Both the tool tip roles and the window roles are set on QToolTip's own palette, so a tip
    // drawn from its palette rather than the sheet still shows the surround with white text.
    QPalette tips = QToolTip::palette();
    tips.setColor(QPalette::ToolTipBase, DarkPalette::Surround());
    tips.setColor(QPalette::ToolTipText, DarkPalette::TitleText());
    tips.setColor(QPalette::Window, DarkPalette::Surround());
    tips.setColor(QPalette::WindowText, DarkPalette::TitleText());
    QToolTip::setPalette(tips);
}
