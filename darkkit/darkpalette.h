#pragma once

#include <QColor>
#include <QString>

/// The colours every dark dialog, pane and control of the program is drawn
/// with. Kept in one place so the whole program changes look together.
namespace DarkPalette {

inline QColor Surround() { return QColor(80, 85, 100); }
inline QColor Panel() { return QColor(132, 137, 150); }
inline QColor Field() { return QColor(203, 208, 218); }
inline QColor FieldText() { return QColor(0, 0, 0); }
inline QColor FrameOuter() { return QColor(0, 0, 0); }
inline QColor FrameMiddle() { return QColor(92, 97, 105); }
inline QColor FrameInner() { return QColor(120, 126, 136); }
inline QColor TitleText() { return QColor(255, 255, 255); }
inline QColor CloseBoxRest() { return QColor(217, 220, 226); }
inline QColor StripTextRest() { return QColor(200, 202, 204); }
inline QColor DisabledText() { return QColor(70, 71, 72); }
inline QColor Accent() { return QColor(86, 152, 233); }
inline QColor AccentLight() { return QColor(101, 167, 248); }
inline QColor ScrollRest() { return QColor(132, 168, 199); }
inline QColor ScrollHover() { return QColor(86, 152, 233); }
inline QColor ScrollTrack() { return QColor(115, 125, 140); }

// The code editor: light text on paper darker than the surround, so code
// reads as in other dark editors while the dialog around it stays the kit's.
inline QColor CodePaper() { return QColor(36, 39, 48); }
inline QColor CodeText() { return QColor(220, 223, 230); }
inline QColor CodeCurrentLine() { return QColor(48, 52, 64); }
inline QColor CodeSelection() { return QColor(62, 92, 140); }
inline QColor CodeMargin() { return QColor(58, 62, 74); }
inline QColor CodeLineNumber() { return QColor(160, 166, 180); }

/// A colour as a style sheet writes it.
inline QString CssColor(const QColor& color)
{
    return QStringLiteral("rgb(%1,%2,%3)").arg(color.red()).arg(color.green()).arg(color.blue());
}

} // namespace DarkPalette
