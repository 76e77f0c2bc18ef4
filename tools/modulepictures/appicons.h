#pragma once

#include <QImage>

// The program's own icon and the icon of its project files, in every size the desktop asks for.
// Both are drawn for the size they are shown at: below 32 pixels the picture drops the detail
// that would only blur.

/// Square edge lengths of the icon theme's fixed-size folders.
inline constexpr int kDesktopIconSizes[] = { 16, 22, 24, 32, 48, 64, 128, 256 };

/// A character LCD with a menu on it, over the linked blocks it was drawn from.
QImage DrawApplicationIcon(int size);

/// A sheet of paper with a turned-down corner, carrying the application icon's display.
QImage DrawProjectFileIcon(int size);
