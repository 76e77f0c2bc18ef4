#pragma once

#include <QImage>

// Pictures of the hardware modules as blocks show them on the canvas. A block takes exactly the
// size of its picture, and the designer draws pin labels at fixed places around the block, so the
// pins in these pictures have to sit where those labels land. Horizontal places are offsets from
// the picture's middle (width / 2, rounded down), vertical ones distances from its top edge.

/// Heights of the display's header pins GND, VCC, SDA and SCL (both display sizes).
inline constexpr int kDisplayPinY[] = { 18, 38, 58, 78 };

/// Offsets of the encoder module's header pins GND, +, SW, DT and CLK along its bottom edge.
inline constexpr int kEncoderModulePinDx[] = { -30, -12, 0, 12, 25 };

/// Offsets of the bare encoder's legs: A, common and B at the bottom, the switch at the top.
inline constexpr int kBareEncoderBottomLegDx[] = { -25, 0, 25 };
inline constexpr int kBareEncoderTopLegDx[] = { -10, 15 };

/// Offsets of the push button's two legs at the bottom (signal, ground).
inline constexpr int kButtonLegDx[] = { -10, 15 };

/// 16x2 character display with its I2C backpack, front view.
QImage Draw1602Display();

/// 20x4 character display with its I2C backpack, front view.
QImage Draw2004Display();

/// Rotary encoder breakout board with its own pull-up resistors, from above.
QImage DrawEncoderModule();

/// Bare rotary encoder component without a board, from above.
QImage DrawBareEncoder();

/// 12 mm tactile push button on a small board, from above.
QImage DrawPushButton();
