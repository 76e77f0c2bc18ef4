#pragma once

#include <QImage>

// Palette and block icons: flat 48 x 48 pictures on a transparent background. Blocks draw them
// on their dark teal body and the palette shrinks them to 32 pixels, so each uses light shapes
// with strong outlines and no detail finer than a couple of pixels.

inline constexpr int kIconSize = 48;

QImage DrawDisplayIcon();
QImage DrawEncoderIcon();
QImage DrawButtonIcon();
QImage DrawStartIcon();
QImage DrawScreenIcon();
QImage DrawMenuIcon();
QImage DrawCodeIcon();
QImage DrawEmptyFunctionIcon();

/// Fallback icon for a block type that brings no picture of its own.
QImage DrawPluginIcon();
