/*
 * Shared painting helpers for the module pictures, built on QPainter. NewPicture gives a
 * transparent premultiplied image, SetUpPainter sets the render hints, and the Draw functions
 * paint one board part each into the caller's painter. Each helper brackets its work in save() and
 * restore(), so the caller's pen, brush and composition mode survive. The gradients all put light
 * at the top or left and shade at the bottom or right. Silk-screen text comes from a small
 * dot-matrix glyph table; SilkTextWidth and DrawSilkText measure it the same way, so centring
 * matches the drawn width.
 */
#include "tools/modulepictures/paintkit.h"

#include <QPainterPath>

#include <cmath>
#include <cstring>

QImage NewPicture(int width, int height)
{
    // Unpainted pixels stay fully transparent, and the alpha channel lets DrawMountingHole's Clear
    // mode punch a real hole through to the canvas.
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

void SetUpPainter(QPainter& p)
{
    // Every helper after this inherits these hints; DrawSilkText switches antialiasing off only
    // inside its own save/restore pair.
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
}

QLinearGradient LitGradient(const QRectF& r, const QColor& light, const QColor& dark)
{
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, light);
    g.setColorAt(1, dark);
    return g;
}

QLinearGradient VerticalRamp(const QRectF& r)
{
    return QLinearGradient(r.topLeft(), r.bottomLeft());
}

QLinearGradient HorizontalRamp(const QRectF& r)
{
    return QLinearGradient(r.topLeft(), r.topRight());
}

QLinearGradient VerticalGradient(const QRectF& r, const QColor& top, const QColor& bottom)
{
    QLinearGradient g = VerticalRamp(r);
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    return g;
}

QLinearGradient HorizontalGradient(const QRectF& r, const QColor& left, const QColor& right)
{
    QLinearGradient g = HorizontalRamp(r);
    g.setColorAt(0, left);
    g.setColorAt(1, right);
    return g;
}

void DrawBoard(QPainter& p, const QRectF& board, qreal radius, const QColor& mask)
{
    p.save();
    p.setPen(Qt::NoPen);

    // The cut edge: a darker outline one pixel wide all round.
    p.setBrush(mask.darker(210));
    // The whole board is filled dark first, then the face inset by one pixel covers all but a
    // one-pixel band, which is left as the cut edge.
    p.drawRoundedRect(board, radius, radius);

    const QRectF face = board.adjusted(1, 1, -1, -1);
    QLinearGradient sheen(face.topLeft(), face.bottomRight());
    sheen.setColorAt(0, mask.lighter(118));
    sheen.setColorAt(0.45, mask);
    sheen.setColorAt(1, mask.darker(118));
    p.setBrush(sheen);
    // The radius shrinks by half a pixel with the inset, so the face's corners follow the
    // outline's corners instead of bulging past them.
    p.drawRoundedRect(face, radius - 0.5, radius - 0.5);

    // Light catches the top and left rims of the mask.
    QPainterPath rim;
    rim.addRoundedRect(face, radius - 0.5, radius - 0.5);
    QPainterPath inner;
    // Subtracting a copy shifted one pixel right and down leaves a one-pixel crescent along the
    // top and left sides only.
    inner.addRoundedRect(face.adjusted(1, 1, 0, 0), radius - 0.5, radius - 0.5);
    p.setBrush(QColor(255, 255, 255, 46));
    p.drawPath(rim.subtracted(inner));
    p.restore();
}

void DrawMountingHole(QPainter& p, const QPointF& centre, qreal ringRadius, qreal holeRadius)
{
    p.save();
    p.setPen(Qt::NoPen);
    const QRectF ring(centre.x() - ringRadius, centre.y() - ringRadius, 2 * ringRadius, 2 * ringRadius);
    p.setBrush(QColor(0, 0, 0, 70));
    // A faint halo 0.6 px wider than the ring sets the tinned ring off from any board colour.
    p.drawEllipse(ring.adjusted(-0.6, -0.6, 0.6, 0.6));
    p.setBrush(LitGradient(ring, QColor(236, 236, 232), QColor(140, 140, 136)));
    p.drawEllipse(ring);

    const QRectF hole(centre.x() - holeRadius, centre.y() - holeRadius, 2 * holeRadius, 2 * holeRadius);
    // Clear mode wipes the hole's pixels to transparent instead of painting over them; the mode
    // must go back to SourceOver before the wall is drawn, or the wall would erase too.
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    p.setBrush(Qt::black);
    p.drawEllipse(hole);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);

    // The plated wall inside the hole: lit on the far (bottom-right) side, in shade on the near one.
    QPen wall(QBrush(LitGradient(hole, QColor(60, 60, 58), QColor(200, 200, 196))), 0.9);
    p.setPen(wall);
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(hole.adjusted(0.45, 0.45, -0.45, -0.45));
    p.restore();
}

void DrawSolderJoint(QPainter& p, const QPointF& centre, qreal radius)
{
    p.save();
    p.setPen(Qt::NoPen);
    const QRectF pad(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    p.setBrush(QColor(0, 0, 0, 80));
    p.drawEllipse(pad.translated(0.4, 0.5));
    // The focal point sits up and left of the centre by 0.4 and 0.45 of the radius, so the
    // brightest spot of the dome faces the light. The shadow drawn just before is shifted down and
    // right.
    QRadialGradient dome(centre, radius, centre - QPointF(radius * 0.4, radius * 0.45));
    dome.setColorAt(0, QColor(250, 250, 248));
    dome.setColorAt(0.45, QColor(196, 198, 200));
    dome.setColorAt(1, QColor(110, 112, 116));
    p.setBrush(dome);
    p.drawEllipse(pad);
    p.restore();
}

void DrawPad(QPainter& p, const QRectF& pad, qreal radius)
{
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(LitGradient(pad, QColor(232, 232, 228), QColor(150, 150, 146)));
    p.drawRoundedRect(pad, radius, radius);
    p.restore();
}

void DrawHeaderPin(QPainter& p, const QRectF& pin)
{
    p.save();
    p.setPen(Qt::NoPen);
    // A pin wider than tall lies horizontally, and its shading then runs top to bottom across its
    // short side; a square pin counts as standing.
    const bool lying = pin.width() > pin.height();
    QLinearGradient across = lying ? VerticalRamp(pin) : HorizontalRamp(pin);
    across.setColorAt(0, QColor(255, 236, 170));
    across.setColorAt(0.35, QColor(232, 190, 92));
    across.setColorAt(0.75, QColor(176, 128, 44));
    across.setColorAt(1, QColor(120, 84, 26));
    p.setBrush(across);
    // The corner radius is 35% of the short side, e.g. 0.875 px for a pin 2.5 px across, which
    // rounds the tip without making it a circle.
    const qreal tip = (lying ? pin.height() : pin.width()) * 0.35;
    p.drawRoundedRect(pin, tip, tip);
    p.restore();
}

void DrawHeaderBody(QPainter& p, const QRectF& body, const QList<qreal>& pinCentres)
{
    p.save();
    p.setPen(Qt::NoPen);
    // Same test as DrawHeaderPin: the inner gradient and the grooves run across the body's short
    // side.
    const bool lying = body.width() > body.height();
    p.setBrush(LitGradient(body, QColor(70, 72, 78), QColor(14, 14, 16)));
    p.drawRoundedRect(body, 1.2, 1.2);
    p.setBrush(lying ? VerticalGradient(body, QColor(46, 47, 52), QColor(20, 20, 22))
                     : HorizontalGradient(body, QColor(46, 47, 52), QColor(20, 20, 22)));
    p.drawRoundedRect(body.adjusted(1, 1, -1, -1), 0.8, 0.8);

    // A faint groove between neighbouring pins, where the plastic of a breakable strip is thinnest.
    p.setBrush(QColor(0, 0, 0, 120));
    // n pin centres give n − 1 grooves, each 1 px wide and centred halfway between neighbours; for
    // example, centres 10 and 12.54 put a groove at 10.77–11.77. With zero or one centre no groove
    // is drawn. The centres must be in the painter's coordinates along the long side.
    for (int i = 1; i < pinCentres.size(); ++i) {
        const qreal at = (pinCentres[i - 1] + pinCentres[i]) / 2;
        if (lying)
            p.drawRect(QRectF(at - 0.5, body.top() + 1, 1, body.height() - 2));
        else
            p.drawRect(QRectF(body.left() + 1, at - 0.5, body.width() - 2, 1));
    }
    p.restore();
}

void DrawMetalStrip(QPainter& p, const QRectF& strip)
{
    p.save();
    p.setPen(Qt::NoPen);
    const bool lying = strip.width() > strip.height();
    QLinearGradient across = lying ? VerticalRamp(strip) : HorizontalRamp(strip);
    across.setColorAt(0, QColor(250, 250, 250));
    across.setColorAt(0.4, QColor(206, 208, 212));
    across.setColorAt(1, QColor(120, 122, 128));
    p.setBrush(across);
    p.drawRoundedRect(strip, 0.8, 0.8);
    p.restore();
}

void DrawChipResistor(QPainter& p, const QRectF& r)
{
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 90));
    p.drawRect(r.translated(0.6, 0.8));
    // Each cap takes 24% of the width, e.g. 2.4 px of a 10 px part, and is drawn half a pixel
    // wider. The body drawn after it covers that overlap, so no seam of background shows between
    // cap and body.
    const qreal cap = r.width() * 0.24;
    DrawPad(p, QRectF(r.left(), r.top(), cap + 0.5, r.height()), 0.6);
    DrawPad(p, QRectF(r.right() - cap - 0.5, r.top(), cap + 0.5, r.height()), 0.6);
    const QRectF body(r.left() + cap, r.top(), r.width() - 2 * cap, r.height());
    p.setBrush(VerticalGradient(body, QColor(58, 58, 60), QColor(16, 16, 18)));
    p.drawRect(body);
    p.restore();
}

namespace {

struct SilkGlyph {
    char letter;
    // Each row is a string of '.' and '#'; the length of the first row sets the glyph's width.
    const char* rows[5];
};

// Five rows per glyph, '#' for a dot; glyphs may differ in width.
constexpr SilkGlyph kSilkGlyphs[] = {
    { 'A', { ".#.", "#.#", "###", "#.#", "#.#" } },
    { 'C', { ".##", "#..", "#..", "#..", ".##" } },
    { 'D', { "##.", "#.#", "#.#", "#.#", "##." } },
    { 'G', { ".##", "#..", "#.#", "#.#", ".##" } },
    { 'I', { "###", ".#.", ".#.", ".#.", "###" } },
    { 'K', { "#.#", "#.#", "##.", "#.#", "#.#" } },
    { 'L', { "#..", "#..", "#..", "#..", "###" } },
    { 'N', { "#..#", "##.#", "#.##", "#..#", "#..#" } },
    { 'S', { ".##", "#..", ".#.", "..#", "##." } },
    { 'T', { "###", ".#.", ".#.", ".#.", ".#." } },
    { 'V', { "#.#", "#.#", "#.#", "#.#", ".#." } },
    { 'W', { "#...#", "#...#", "#.#.#", "#.#.#", ".#.#." } },
    { '+', { "...", ".#.", "###", ".#.", "..." } },
    { '0', { ".#.", "#.#", "#.#", "#.#", ".#." } },
    { '1', { ".#.", "##.", ".#.", ".#.", "###" } },
    { '2', { "##.", "..#", ".#.", "#..", "###" } },
};

// A linear search, returning the first entry for the letter, or nullptr when the table lacks it.
const SilkGlyph* FindGlyph(char letter)
{
    for (const SilkGlyph& glyph : kSilkGlyphs) {
        if (glyph.letter == letter)
            return &glyph;
    }
    return nullptr;
}

int GlyphWidth(char letter)
{
    const SilkGlyph* glyph = FindGlyph(letter);
    // An unknown character, including a space, still takes 2 px, so it leaves a gap of the same
    // width in both measuring and drawing.
    return glyph ? int(std::strlen(glyph->rows[0])) : 2;
}

} // namespace

// Glyph widths plus one pixel between neighbours, with none after the last: "GND" gives 3 + 1 + 4
// + 1 + 3 = 12.
int SilkTextWidth(const char* text)
{
    int width = 0;
    for (const char* c = text; *c; ++c)
        width += GlyphWidth(*c) + (c[1] ? 1 : 0);
    return width;
}

void DrawSilkText(QPainter& p, qreal centreX, int top, const char* text, const QColor& ink)
{
    p.save();
    // Dots on whole pixels, or the letters blur into smudges at this size.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    // The text is centred on centreX and rounded to a whole pixel: "GND" (12 px) at centreX 20
    // starts at floor(20 − 6 + 0.5) = 14.
    int x = int(std::floor(centreX - SilkTextWidth(text) / 2.0 + 0.5));
    for (const char* c = text; *c; ++c) {
        if (const SilkGlyph* glyph = FindGlyph(*c)) {
            for (int row = 0; row < 5; ++row) {
                for (int col = 0; glyph->rows[row][col]; ++col) {
                    if (glyph->rows[row][col] == '#')
                        p.drawRect(x + col, top + row, 1, 1);
                }
            }
        }
        // The advance comes from GlyphWidth, so it matches SilkTextWidth even for characters that
        // drew nothing.
        x += GlyphWidth(*c) + 1;
    }
    p.restore();
}
