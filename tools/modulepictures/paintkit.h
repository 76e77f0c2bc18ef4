#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QPointF>
#include <QRectF>

// Shared parts of the module pictures. Every picture is lit from the upper left, so each part
// puts its highlight on its top-left side and its shadow on its bottom-right side; keeping that
// in one place is what makes the pictures look like one set on the canvas.

// The colours the canvas uses for an LCD preview and a SEL link, shared by every icon that shows one.
inline const QColor kLcdGlass(0, 77, 255);
inline const QColor kLcdInk(121, 228, 254);
inline const QColor kSelectLink(255, 221, 0);

/// A fully transparent picture, ready to paint on.
QImage NewPicture(int width, int height);

/// Turns on the render hints every picture is drawn with.
void SetUpPainter(QPainter& p);

/// Gradient from the top-left corner of r (light) to its bottom-right corner (dark).
QLinearGradient LitGradient(const QRectF& r, const QColor& light, const QColor& dark);

/// Gradient axis across r from top to bottom, without colour stops, for ramps of more than two stops.
QLinearGradient VerticalRamp(const QRectF& r);

/// Gradient axis across r from left to right, without colour stops.
QLinearGradient HorizontalRamp(const QRectF& r);

/// Gradient across r from top to bottom.
QLinearGradient VerticalGradient(const QRectF& r, const QColor& top, const QColor& bottom);

/// Gradient across r from left to right.
QLinearGradient HorizontalGradient(const QRectF& r, const QColor& left, const QColor& right);

/// A circuit board with solder mask of colour mask: a faint sheen towards the light, a bright
/// top-left rim and a dark cut edge, so that even a dark board stands out from the canvas.
void DrawBoard(QPainter& p, const QRectF& board, qreal radius, const QColor& mask);

/// A plated mounting hole: a tinned ring with a real hole in the picture, so the canvas shows
/// through as it would through the board.
void DrawMountingHole(QPainter& p, const QPointF& centre, qreal ringRadius, qreal holeRadius);

/// A through-hole solder joint seen from the front: a tinned pad with a domed blob of solder.
void DrawSolderJoint(QPainter& p, const QPointF& centre, qreal radius);

/// A bare tinned pad (no part soldered on it).
void DrawPad(QPainter& p, const QRectF& pad, qreal radius);

/// A gilded header pin seen from above; the pin lies along its rectangle's longer side.
void DrawHeaderPin(QPainter& p, const QRectF& pin);

/// The black plastic body of a pin header, with one ridge between neighbouring pins.
/// pinCentres are the coordinates of the pins along the body's longer side.
void DrawHeaderBody(QPainter& p, const QRectF& body, const QList<qreal>& pinCentres);

/// A tinned sheet-metal strip (a leg or a lug of a component) seen from above.
void DrawMetalStrip(QPainter& p, const QRectF& strip);

/// An SMD chip resistor lying horizontally: tinned end caps and a black body.
void DrawChipResistor(QPainter& p, const QRectF& r);

/// Text in the blocky lettering of a board's silk screen, one picture pixel per dot, with its
/// top edge at top and centred on centreX. Only the letters the boards carry are known;
/// others are left as gaps.
void DrawSilkText(QPainter& p, qreal centreX, int top, const char* text, const QColor& ink);

/// Width in pixels that DrawSilkText gives text.
int SilkTextWidth(const char* text);
