#include "app/splashpicture.h"

#include "darkkit/darkpalette.h"
#include "model/lcddotmatrix.h"
#include "model/quickbitmap.h"

#include <QLinearGradient>
#include <QPainter>

QImage SplashPicture()
{
    QImage picture(518, 350, QImage::Format_RGB32);
    QPainter painter(&picture);
    QLinearGradient shade(0, 0, 0, picture.height());
    shade.setColorAt(0, DarkPalette::Panel());
    shade.setColorAt(1, DarkPalette::Surround());
    painter.fillRect(picture.rect(), shade);

    // A 16 x 2 module: green board, black bezel, the name on the glass.
    LcdDotMatrix lcd;
    CQuickBitmap glass;
    const QSize glassSize = lcd.BitmapSize(16, 2);
    glass.Create(glassSize.width(), glassSize.height(), true);
    lcd.FillBackground(glass);
    lcd.DrawRow(glass, 0, "    Menuloom    ", -1);
    // The cursor stands after the text, on an empty cell, as it does on a
    // real display while one types: drawn over a letter it inverts that
    // letter into a garbled one.
    lcd.DrawRow(glass, 1, " menus for LCDs ", 15);

    const QRect board(QPoint(0, 0), glassSize + QSize(64, 64));
    const QPoint boardTopLeft((picture.width() - board.width()) / 2, 70);
    painter.setPen(QPen(QColor(20, 60, 30), 2));
    painter.setBrush(QColor(34, 112, 58));
    painter.drawRoundedRect(board.translated(boardTopLeft), 6, 6);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(24, 24, 28));
    painter.drawRect(QRect(boardTopLeft + QPoint(18, 18), glassSize + QSize(28, 28)));
    glass.CopyTo(painter, boardTopLeft.x() + 32, boardTopLeft.y() + 32);

    QFont title = painter.font();
    title.setPixelSize(15);
    painter.setFont(title);
    painter.setPen(DarkPalette::TitleText());
    painter.drawText(QRect(0, 275, picture.width(), 24), Qt::AlignCenter,
        QStringLiteral("Draw the menu, get the sketch."));
    title.setPixelSize(11);
    painter.setFont(title);
    painter.setPen(DarkPalette::CloseBoxRest());
    painter.drawText(QRect(0, 305, picture.width(), 20), Qt::AlignCenter,
        QStringLiteral("Character LCDs, rotary encoders and push buttons on Arduino"));
    return picture;
}
