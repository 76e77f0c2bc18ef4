#pragma once

#include "model/geometry.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

#include <string_view>

class QPainter;

/// The shapes, labels, colours and fonts that blocks and the design share.
/// Everything works in device pixels on rectangles whose right and bottom
/// lie just outside, and draws without antialiasing so the geometry lands
/// on exact pixels.
namespace BlockDrawing {

/// The colour of a connector and of the links leaving it, by kind.
QColor LinkColour(int kind);

/// What marks selected blocks: an orange that stands out from the dark
/// canvas and from the blue of the LCD previews, and differs from every
/// link colour and from the red of a failed check. The halo is filled with
/// the first; its outline, frames and numbers use the second.
QColor SelectionColour();
QColor SelectionOutlineColour();

/// The label font: the system font at 11 pixels, normal weight.
const QFont& LabelFont();
/// The connector label and tag font: the same at 9 pixels.
const QFont& SmallFont();

/// The text width a label is measured with.
int TextWidth(std::string_view text, const QFont& font);

/// Text centred on one line in a box, drawn over what is there.
void DrawCentred(QPainter& painter, std::string_view text, const CRect& box, const QFont& font, QColor colour);

/// The rectangle a stroked shape covering exactly `rect` needs in Qt, whose
/// one-pixel outlines extend one pixel right of and below the rectangle.
QRect OutlineRect(const CRect& rect);
QRect FillRect(const CRect& rect);

/// The pill DrawLabel draws for a text of textWidth pixels: 10 wider than the
/// text, centred on the rectangle's middle, from 10 above its bottom edge to
/// 6 below it.
CRect PillRect(int textWidth, const CRect& rect);

/// The dark rounded body of start-up and code blocks.
void DrawBody(QPainter& painter, const CRect& rect);
/// A pill-shaped label; returns the pill.
CRect DrawLabel(QPainter& painter, std::string_view text, const CRect& rect, QColor fill, QColor textColour);
/// The pill DrawLabel would draw, without drawing.
CRect MeasureLabel(std::string_view text, const CRect& rect);
/// A 32 x 12 box centred on the rectangle's middle around its bottom edge.
void DrawTag(QPainter& painter, std::string_view text, const CRect& rect, QColor fill, QColor textColour);
/// Text alone, centred where DrawLabel would put its pill.
void DrawPlainLabel(QPainter& painter, std::string_view text, const CRect& rect, QColor textColour);

/// The path of a picture in the Modules folder beside the program.
QString ModulePicturePath(std::string_view name);

/// Draws a pill whose top edge is at `top`, centred on centreX.
void DrawPillAt(QPainter& painter, std::string_view text, int centreX, int top, QColor fill, QColor textColour);
/// Draws a tag whose 12-pixel box starts at `top`, centred on centreX.
void DrawTagAt(QPainter& painter, std::string_view text, int centreX, int top, QColor fill, QColor textColour);

/// A rectangle whose horizontal middle is centreX and whose bottom edge is
/// `bottom`: how callers place pills, tags and plain labels.
inline CRect AnchorRect(int centreX, int bottom)
{
    return { centreX, bottom, centreX, bottom };
}

} // namespace BlockDrawing
