/*
 * Gives a stock slider the dark palette through one style sheet set at construction; values,
 * signals and hit testing stay with QSlider and its style.
 */
#include "darkkit/blackslider.h"

#include "darkkit/darkpalette.h"

using DarkPalette::CssColor;

// The placeholders come from the palette: %1 the groove fill, %2 the outer frame colour that every
// border shares, %3 the resting handle, %4 hover and press, %5 a disabled handle. The negative
// handle margin lets the 9 px handle stand past the 4 px groove on both sides.
CBlackSlider::CBlackSlider(Qt::Orientation orientation, QWidget* parent)
    : QSlider(orientation, parent)
{
    // A style sheet rather than painting by hand: the style then measures
    // the handle where it is drawn, so dragging and clicking stay exact.
    setStyleSheet(QStringLiteral("QSlider::groove:horizontal { height: 4px; background: %1; border: 1px solid %2; }"
                                 "QSlider::groove:vertical { width: 4px; background: %1; border: 1px solid %2; }"
                                 "QSlider::handle:horizontal { width: 9px; margin: -6px 0px; background: %3;"
                                 " border: 1px solid %2; }"
                                 "QSlider::handle:vertical { height: 9px; margin: 0px -6px; background: %3;"
                                 " border: 1px solid %2; }"
                                 "QSlider::handle:hover, QSlider::handle:pressed { background: %4; }"
                                 "QSlider::handle:disabled { background: %5; }")
                      .arg(CssColor(DarkPalette::ScrollTrack()), CssColor(DarkPalette::FrameOuter()),
                          CssColor(DarkPalette::ScrollRest()), CssColor(DarkPalette::ScrollHover()),
                          CssColor(DarkPalette::Panel())));
}
