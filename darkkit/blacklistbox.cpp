/*
 * List widget styled once in its constructor with the field colours and frame, with both scroll
 * bars swapped for the program's dark ones.
 */
#include "darkkit/blacklistbox.h"

#include "darkkit/blackscrollbar.h"
#include "darkkit/darkpalette.h"

using DarkPalette::CssColor;

CBlackListBox::CBlackListBox(QWidget* parent)
    : QListWidget(parent)
{
    setStyleSheet(
        QStringLiteral("QListWidget { border: 1px solid %1; background-color: %2; color: %3;"
                       " selection-background-color: %4; selection-color: %5; }")
            .arg(CssColor(DarkPalette::FrameOuter()), CssColor(DarkPalette::Field()),
                CssColor(DarkPalette::FieldText()), CssColor(DarkPalette::Accent()), CssColor(QColor(255, 255, 255))));
    // The list widget takes ownership of the new scroll bars.
    setVerticalScrollBar(new CBlackScrollBar(Qt::Vertical, this));
    setHorizontalScrollBar(new CBlackScrollBar(Qt::Horizontal, this));
}
