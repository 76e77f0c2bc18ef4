#include "tools/modulepictures/modulefaces.h"

#include "tools/modulepictures/paintkit.h"

#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace {

const QColor kGreenMask(30, 112, 62);
const QColor kBlueMask(26, 76, 150);
const QColor kSilk(236, 238, 232);

/// Where the parts of a character display go; the two sizes differ only in these numbers.
struct CharacterDisplayLayout {
    int width;
    int height;
    QRectF board;
    QRectF bezel;
    QRectF glass;
    int columns;
    int rows;
    QSizeF cell;
    QSizeF pitch;
    qreal jointsLeft; ///< first of the 16 joints of the display's own header, along the top
    qreal jointsY;
    QPointF jumpers; ///< centre of the A0 jumper; A1 and A2 follow to the right
};

constexpr qreal kJointPitch = 5.6;
constexpr qreal kJumperPitch = 10;

void DrawBezel(QPainter& p, const QRectF& bezel)
{
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 90));
    p.drawRect(bezel.translated(1, 1.5));
    p.setBrush(VerticalGradient(bezel, QColor(40, 42, 47), QColor(18, 19, 22)));
    p.drawRect(bezel);
    p.fillRect(QRectF(bezel.left(), bezel.top(), bezel.width(), 1), QColor(96, 100, 108));
    p.fillRect(QRectF(bezel.left(), bezel.top() + 1, 1, bezel.height() - 1), QColor(74, 78, 86));
    p.fillRect(QRectF(bezel.left() + 1, bezel.bottom() - 1, bezel.width() - 1, 1), QColor(6, 6, 8));
    p.fillRect(QRectF(bezel.right() - 1, bezel.top() + 1, 1, bezel.height() - 1), QColor(8, 8, 10));
    p.restore();
}

void DrawGlass(QPainter& p, const CharacterDisplayLayout& l)
{
    const QRectF& glass = l.glass;
    p.save();
    p.setPen(Qt::NoPen);
    p.setClipRect(glass);

    // The backlight is brightest in the middle band and fades towards the bezel.
    QLinearGradient glow = VerticalRamp(glass);
    glow.setColorAt(0, QColor(22, 98, 222));
    glow.setColorAt(0.4, QColor(56, 146, 248));
    glow.setColorAt(1, QColor(18, 86, 208));
    p.fillRect(glass, glow);
    QLinearGradient ends = HorizontalRamp(glass);
    ends.setColorAt(0, QColor(10, 30, 80, 90));
    ends.setColorAt(0.12, QColor(10, 30, 80, 0));
    ends.setColorAt(0.88, QColor(10, 30, 80, 0));
    ends.setColorAt(1, QColor(10, 30, 80, 90));
    p.fillRect(glass, ends);

    // Unlit character cells show faintly through the liquid crystal.
    const qreal gridW = l.columns * l.pitch.width() - (l.pitch.width() - l.cell.width());
    const qreal gridH = l.rows * l.pitch.height() - (l.pitch.height() - l.cell.height());
    const qreal left = std::round(glass.center().x() - gridW / 2);
    const qreal top = std::round(glass.center().y() - gridH / 2);
    p.setBrush(QColor(200, 236, 255, 40));
    for (int row = 0; row < l.rows; ++row) {
        for (int col = 0; col < l.columns; ++col) {
            p.drawRect(
                QRectF(left + col * l.pitch.width(), top + row * l.pitch.height(), l.cell.width(), l.cell.height()));
        }
    }

    // A soft reflection across the upper left of the glass.
    QPainterPath sheen;
    sheen.moveTo(glass.topLeft());
    sheen.lineTo(glass.left() + glass.width() * 0.62, glass.top());
    sheen.lineTo(glass.left() + glass.width() * 0.38, glass.bottom());
    sheen.lineTo(glass.bottomLeft());
    sheen.closeSubpath();
    QLinearGradient sheenFade = LitGradient(glass, QColor(255, 255, 255, 40), QColor(255, 255, 255, 0));
    sheenFade.setFinalStop(glass.left() + glass.width() * 0.5, glass.bottom());
    p.setBrush(sheenFade);
    p.drawPath(sheen);

    // The glass sits below the bezel: the bezel's inner edge throws shade on its top and left.
    p.fillRect(QRectF(glass.left(), glass.top(), glass.width(), 4),
        VerticalGradient(
            QRectF(glass.left(), glass.top(), glass.width(), 4), QColor(0, 10, 30, 130), QColor(0, 10, 30, 0)));
    p.fillRect(QRectF(glass.left(), glass.top(), 3, glass.height()),
        HorizontalGradient(
            QRectF(glass.left(), glass.top(), 3, glass.height()), QColor(0, 10, 30, 100), QColor(0, 10, 30, 0)));
    p.fillRect(QRectF(glass.left(), glass.bottom() - 1, glass.width(), 1), QColor(150, 210, 245, 90));
    p.fillRect(QRectF(glass.right() - 1, glass.top(), 1, glass.height()), QColor(150, 210, 245, 70));
    p.restore();
}

/// The I2C address jumpers of the backpack, each a split pad; bridging one changes an address bit.
void DrawAddressJumpers(QPainter& p, const QPointF& first)
{
    static const char* const kNames[] = { "A0", "A1", "A2" };
    for (int i = 0; i < 3; ++i) {
        const qreal cx = first.x() + i * kJumperPitch;
        DrawPad(p, QRectF(cx - 3, first.y() - 2, 2.5, 4), 0.6);
        DrawPad(p, QRectF(cx + 0.5, first.y() - 2, 2.5, 4), 0.6);
        DrawSilkText(p, cx, int(first.y()) + 4, kNames[i], kSilk);
    }
}

/// The backpack's four-pin header, sticking out past the display's left edge.
void DrawDisplayHeader(QPainter& p)
{
    QList<qreal> centres;
    for (int y : kDisplayPinY) {
        DrawHeaderPin(p, QRectF(0.5, y - 2, 13, 4));
        centres.append(y);
    }
    DrawHeaderBody(p, QRectF(9, kDisplayPinY[0] - 8, 10, kDisplayPinY[3] - kDisplayPinY[0] + 15), centres);
}

QImage DrawCharacterDisplay(const CharacterDisplayLayout& l)
{
    QImage image = NewPicture(l.width, l.height);
    QPainter p(&image);
    SetUpPainter(p);

    DrawBoard(p, l.board, 3, kGreenMask);
    const QRectF holes = l.board.adjusted(7.5, 7.5, -7.5, -7.5);
    for (const QPointF& c : { holes.topLeft(), holes.topRight(), holes.bottomLeft(), holes.bottomRight() })
        DrawMountingHole(p, c, 5, 3.1);

    // The display's own parallel header, whose joints show on the front; the backpack sits on it.
    for (int i = 0; i < 16; ++i)
        DrawSolderJoint(p, QPointF(l.jointsLeft + i * kJointPitch, l.jointsY), 2);

    DrawBezel(p, l.bezel);
    DrawGlass(p, l);
    DrawAddressJumpers(p, l.jumpers);
    DrawDisplayHeader(p);
    p.end();
    return image;
}

/// A knob of black ribbed plastic with a white pointer, seen from straight above.
void DrawKnob(QPainter& p, const QPointF& c, qreal radius)
{
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 80));
    p.drawEllipse(c + QPointF(1.5, 2), radius + 1, radius + 1);

    const int ribs = 30;
    QPainterPath rim;
    for (int i = 0; i < 2 * ribs; ++i) {
        const double a = i * std::numbers::pi / ribs;
        const qreal r = (i % 2) ? radius - 1.8 : radius;
        const QPointF at = c + QPointF(r * std::cos(a), r * std::sin(a));
        if (i == 0)
            rim.moveTo(at);
        else
            rim.lineTo(at);
    }
    rim.closeSubpath();
    const QRectF box(c.x() - radius, c.y() - radius, 2 * radius, 2 * radius);
    p.setBrush(LitGradient(box, QColor(150, 152, 158), QColor(16, 16, 18)));
    p.drawPath(rim);

    const qreal faceR = radius * 0.8;
    const QRectF face(c.x() - faceR, c.y() - faceR, 2 * faceR, 2 * faceR);
    p.setBrush(LitGradient(face, QColor(18, 18, 20), QColor(86, 88, 94)));
    p.drawEllipse(face.adjusted(-1, -1, 1, 1));
    QRadialGradient top(c, faceR, c - QPointF(faceR * 0.45, faceR * 0.5));
    top.setColorAt(0, QColor(84, 86, 92));
    top.setColorAt(0.6, QColor(44, 45, 50));
    top.setColorAt(1, QColor(28, 29, 32));
    p.setBrush(top);
    p.drawEllipse(face);

    const double a = -std::numbers::pi / 3;
    const QPointF dir(std::cos(a), std::sin(a));
    p.setPen(QPen(QColor(238, 238, 236), 2.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c + dir * (faceR * 0.35), c + dir * (faceR * 0.85));
    p.restore();
}

/// The encoder's square sheet-metal housing with its mounting lugs on the left and right.
void DrawEncoderHousing(QPainter& p, const QRectF& body)
{
    p.save();
    p.setPen(Qt::NoPen);
    const qreal lugH = body.height() * 0.26;
    const qreal midY = body.center().y();
    DrawMetalStrip(p, QRectF(body.left() - 5, midY - lugH / 2, 7, lugH));
    DrawMetalStrip(p, QRectF(body.right() - 2, midY - lugH / 2, 7, lugH));

    p.setBrush(QColor(0, 0, 0, 90));
    p.drawRoundedRect(body.translated(1.2, 1.6), 2, 2);
    p.setBrush(LitGradient(body, QColor(54, 56, 60), QColor(14, 14, 16)));
    p.drawRoundedRect(body, 2, 2);

    const QRectF plate = body.adjusted(2, 2, -2, -2);
    p.setBrush(LitGradient(plate, QColor(238, 239, 241), QColor(128, 130, 136)));
    p.drawRoundedRect(plate, 1.5, 1.5);
    p.setBrush(LitGradient(plate, QColor(206, 208, 212), QColor(150, 152, 158)));
    p.drawRoundedRect(plate.adjusted(1, 1, -1, -1), 1, 1);

    // The tabs folded over the plastic base at the middle of the top and bottom edges.
    p.setBrush(QColor(40, 42, 46));
    const qreal tabW = body.width() * 0.22;
    p.drawRect(QRectF(body.center().x() - tabW / 2, plate.top(), tabW, 1.5));
    p.drawRect(QRectF(body.center().x() - tabW / 2, plate.bottom() - 1.5, tabW, 1.5));
    p.restore();
}

/// A threaded bushing with a slotted, knurled shaft in it, seen end on.
void DrawShaft(QPainter& p, const QPointF& c, qreal bushingR, qreal shaftR)
{
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 90));
    p.drawEllipse(c + QPointF(1.2, 1.6), bushingR + 0.6, bushingR + 0.6);
    const QRectF bush(c.x() - bushingR, c.y() - bushingR, 2 * bushingR, 2 * bushingR);
    p.setBrush(LitGradient(bush, QColor(120, 120, 118), QColor(40, 40, 42)));
    p.drawEllipse(bush);
    p.setBrush(LitGradient(bush, QColor(232, 232, 228), QColor(118, 118, 116)));
    p.drawEllipse(bush.adjusted(0.8, 0.8, -0.8, -0.8));
    // Crests of the thread, seen from above as rings: shaded on the lit side, bright on the far one.
    p.setBrush(Qt::NoBrush);
    for (qreal r = bushingR - 2.2; r > shaftR + 2; r -= 1.8) {
        const QRectF ring(c.x() - r, c.y() - r, 2 * r, 2 * r);
        p.setPen(QPen(QBrush(LitGradient(ring, QColor(130, 130, 128, 160), QColor(250, 250, 246, 160))), 0.7));
        p.drawEllipse(ring);
    }
    p.setPen(Qt::NoPen);

    // The gap between bushing and shaft lies in shade.
    p.setBrush(QColor(34, 34, 36));
    p.drawEllipse(c, shaftR + 1.3, shaftR + 1.3);
    const int teeth = 18;
    QPainterPath knurl;
    for (int i = 0; i < 2 * teeth; ++i) {
        const double a = i * std::numbers::pi / teeth;
        const qreal r = (i % 2) ? shaftR - 1.7 : shaftR;
        const QPointF at = c + QPointF(r * std::cos(a), r * std::sin(a));
        if (i == 0)
            knurl.moveTo(at);
        else
            knurl.lineTo(at);
    }
    knurl.closeSubpath();
    const QRectF shaft(c.x() - shaftR, c.y() - shaftR, 2 * shaftR, 2 * shaftR);
    p.setBrush(LitGradient(shaft, QColor(252, 252, 250), QColor(84, 86, 90)));
    p.drawPath(knurl);
    const qreal faceR = shaftR - 2.4;
    const QRectF face(c.x() - faceR, c.y() - faceR, 2 * faceR, 2 * faceR);
    p.setBrush(LitGradient(face, QColor(150, 152, 156), QColor(238, 240, 242)));
    p.drawEllipse(face);
    p.setBrush(LitGradient(face, QColor(236, 238, 240), QColor(172, 174, 178)));
    p.drawEllipse(face.adjusted(0.8, 0.8, -0.8, -0.8));

    // The slot across the shaft end that lets the two halves spring apart.
    p.setClipPath(knurl);
    const QRectF slot(c.x() - 1.6, c.y() - shaftR, 3.2, 2 * shaftR);
    p.setBrush(HorizontalGradient(slot, QColor(18, 18, 20), QColor(74, 76, 80)));
    p.drawRect(slot);
    p.restore();
}

} // namespace

QImage Draw1602Display()
{
    CharacterDisplayLayout l;
    l.width = 190;
    l.height = 85;
    l.board = QRectF(17, 0, 173, 85);
    l.bezel = QRectF(26, 16, 154, 54);
    l.glass = QRectF(33, 25, 140, 36);
    l.columns = 16;
    l.rows = 2;
    l.cell = QSizeF(6, 12);
    l.pitch = QSizeF(8, 14);
    l.jointsLeft = 32;
    l.jointsY = 7.5;
    l.jumpers = QPointF(145, 75);
    return DrawCharacterDisplay(l);
}

QImage Draw2004Display()
{
    CharacterDisplayLayout l;
    l.width = 233;
    l.height = 142;
    l.board = QRectF(17, 0, 216, 142);
    l.bezel = QRectF(22, 26, 204, 90);
    l.glass = QRectF(38, 42, 172, 58);
    l.columns = 20;
    l.rows = 4;
    l.cell = QSizeF(6, 10);
    l.pitch = QSizeF(8, 12);
    l.jointsLeft = 38;
    l.jointsY = 8.5;
    l.jumpers = QPointF(186, 124);
    return DrawCharacterDisplay(l);
}

QImage DrawEncoderModule()
{
    const int width = 100;
    const int height = 130;
    const qreal mid = width / 2;
    QImage image = NewPicture(width, height);
    QPainter p(&image);
    SetUpPainter(p);

    // The header pins reach past the board's bottom edge, where their labels go.
    const qreal bodyTop = 101;
    QList<qreal> pinX;
    for (int dx : kEncoderModulePinDx) {
        pinX.append(mid + dx);
        DrawHeaderPin(p, QRectF(mid + dx - 2, bodyTop + 4, 4, height - bodyTop - 4.5));
    }

    const QRectF board(5, 0, 90, 114);
    DrawBoard(p, board, 3, kBlueMask);
    DrawMountingHole(p, QPointF(14, 10), 5.5, 3.2);
    DrawMountingHole(p, QPointF(86, 10), 5.5, 3.2);

    // Pull-ups for CLK and DT; the pad pair for SW stays empty on these boards.
    DrawPad(p, QRectF(27, 82, 3, 5), 0.6);
    DrawPad(p, QRectF(33, 82, 3, 5), 0.6);
    DrawChipResistor(p, QRectF(45.5, 82, 9, 5));
    DrawChipResistor(p, QRectF(64, 82, 9, 5));

    static const char* const kPinNames[] = { "GND", "+", "SW", "DT", "CLK" };
    for (int i = 0; i < 5; ++i)
        DrawSilkText(p, pinX[i], 93, kPinNames[i], kSilk);

    DrawHeaderBody(p, QRectF(pinX.first() - 7, bodyTop, pinX.last() - pinX.first() + 14, 11), pinX);

    const QPointF centre(mid, 46);
    DrawEncoderHousing(p, QRectF(centre.x() - 29, centre.y() - 29, 58, 58));
    DrawKnob(p, centre, 25);
    p.end();
    return image;
}

QImage DrawBareEncoder()
{
    const int width = 80;
    const int height = 80;
    const qreal mid = width / 2;
    QImage image = NewPicture(width, height);
    QPainter p(&image);
    SetUpPainter(p);

    const QRectF body(11, 11, 58, 58);
    for (int dx : kBareEncoderBottomLegDx)
        DrawMetalStrip(p, QRectF(mid + dx - 2, body.bottom() - 3, 4, height - body.bottom() + 2.5));
    for (int dx : kBareEncoderTopLegDx)
        DrawMetalStrip(p, QRectF(mid + dx - 2, 0.5, 4, body.top() + 2.5));

    DrawEncoderHousing(p, body);
    DrawShaft(p, body.center(), 18, 12);
    p.end();
    return image;
}

QImage DrawPushButton()
{
    const int width = 70;
    const int height = 70;
    const qreal mid = width / 2;
    QImage image = NewPicture(width, height);
    QPainter p(&image);
    SetUpPainter(p);

    const QRectF board(0, 0, 70, 62);
    for (int dx : kButtonLegDx)
        DrawHeaderPin(p, QRectF(mid + dx - 2, board.bottom() - 4, 4, height - board.bottom() + 3.5));
    DrawBoard(p, board, 3, kGreenMask);

    // A white silk field at the top, where the designer writes the trigger name in black.
    p.setPen(Qt::NoPen);
    p.setBrush(kSilk);
    p.drawRoundedRect(QRectF(7, 2, 56, 16), 2, 2);

    DrawMountingHole(p, QPointF(7, 55), 4, 2.2);
    DrawMountingHole(p, QPointF(63, 55), 4, 2.2);

    const QRectF body(17, 22, 36, 36);
    // The switch's four legs bend out under its sides and are soldered to the board.
    for (qreal y : { body.top() + 6, body.bottom() - 10 }) {
        DrawMetalStrip(p, QRectF(body.left() - 4, y, 6, 4));
        DrawMetalStrip(p, QRectF(body.right() - 2, y, 6, 4));
    }
    p.setBrush(QColor(0, 0, 0, 90));
    p.drawRoundedRect(body.translated(1.2, 1.6), 2, 2);
    p.setBrush(LitGradient(body, QColor(62, 64, 68), QColor(14, 14, 16)));
    p.drawRoundedRect(body, 2, 2);
    const QRectF plate = body.adjusted(2.5, 2.5, -2.5, -2.5);
    p.setBrush(LitGradient(plate, QColor(240, 240, 242), QColor(126, 128, 134)));
    p.drawRoundedRect(plate, 1.2, 1.2);
    p.setBrush(LitGradient(plate, QColor(208, 210, 214), QColor(150, 152, 158)));
    p.drawRoundedRect(plate.adjusted(1, 1, -1, -1), 1, 1);
    // Plastic posts of the base poke through the plate's corners.
    p.setBrush(QColor(30, 30, 34));
    const QRectF posts = plate.adjusted(3, 3, -3, -3);
    for (const QPointF& c : { posts.topLeft(), posts.topRight(), posts.bottomLeft(), posts.bottomRight() })
        p.drawEllipse(c, 1.6, 1.6);

    const QPointF c = body.center();
    const qreal capR = 11.5;
    p.setBrush(QColor(0, 0, 0, 110));
    p.drawEllipse(c + QPointF(1.2, 1.6), capR + 0.6, capR + 0.6);
    const QRectF cap(c.x() - capR, c.y() - capR, 2 * capR, 2 * capR);
    p.setBrush(LitGradient(cap, QColor(110, 112, 118), QColor(10, 10, 12)));
    p.drawEllipse(cap);
    const qreal topR = capR - 2;
    QRadialGradient dish(c, topR, c - QPointF(topR * 0.4, topR * 0.5));
    dish.setColorAt(0, QColor(78, 80, 86));
    dish.setColorAt(0.7, QColor(38, 39, 43));
    dish.setColorAt(1, QColor(26, 26, 30));
    p.setBrush(dish);
    p.drawEllipse(c, topR, topR);
    p.end();
    return image;
}
