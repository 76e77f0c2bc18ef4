#include "model/blockdrawing.h"

#include "model/connector.h"
#include "model/cp1252.h"
#include "model/paintcache.h"
#include "model/shapes.h"
#include "platform/programfolder.h"

#include <QGuiApplication>
#include <QPainter>
#include <QStaticText>

#include <cmath>
#include <map>
#include <tuple>
#include <string>

namespace BlockDrawing {

namespace {

    QFont FontOfSize(int pixels)
    {
        QFont font = QGuiApplication::font();
        font.setPixelSize(pixels);
        font.setWeight(QFont::Normal);
        return font;
    }

    /// Laid-out label texts. The same few captions, names and numbers are drawn
    /// on every paint, and shaping them anew each time would dominate painting.
    class CTextCache {
    public:
        const QStaticText& Get(std::string_view text, const QFont& font)
        {
            // Names are typed freely; start over rather than grow without end.
            if (m_entries.size() > 4096)
                m_entries.clear();
            const auto key = std::make_pair(font.pixelSize(), std::string(text));
            auto it = m_entries.find(key);
            if (it == m_entries.end()) {
                QStaticText laidOut(FromCp1252(text));
                laidOut.setTextFormat(Qt::PlainText);
                laidOut.setPerformanceHint(QStaticText::AggressiveCaching);
                laidOut.prepare(QTransform(), font);
                it = m_entries.emplace(key, std::move(laidOut)).first;
            }
            return it->second;
        }

    private:
        std::map<std::pair<int, std::string>, QStaticText> m_entries;
    };

    CTextCache& TextCache()
    {
        static CTextCache cache;
        return cache;
    }

    /// Where a label's text goes in its box: centred, to a fraction of a pixel.
    QPointF TextPosition(const QStaticText& laidOut, const CRect& box)
    {
        const QSizeF size = laidOut.size();
        return QPointF(box.left + (box.Width() - size.width()) / 2, box.top + (box.Height() - size.height()) / 2);
    }

    /// Pills and tags with their text, as one picture each. Shaping is kept
    /// already, but blending the glyphs is most of a paint's text; a label
    /// whose every glyph pixel lies on its opaque fill looks the same copied
    /// as drawn. Only for 32-bit opaque pictures moved by whole pixels, where
    /// a glyph lands on the same fraction of a pixel in the copy's picture
    /// and the canvas; other labels are drawn as before.
    class CLabelSprites {
    public:
        enum class Background { Pill, Tag };

        /// The label's picture, or null when it is drawn directly.
        const QImage* Get(QPainter& painter, std::string_view text, const CRect& box, const QFont& font,
            QColor fill, QColor textColour, Background background)
        {
            if (!PaintCache::Enabled() || !CanCopy(painter, box) || !fill.isValid() || !textColour.isValid() || fill.alpha() != 255 || textColour.alpha() != 255)
                return nullptr;
            const Key key { std::string(text), font.pixelSize(), box.Width(), box.Height(), fill.rgba(),
                textColour.rgba(), int(background) };
            auto it = m_sprites.find(key);
            if (it != m_sprites.end())
                return it->second.isNull() ? nullptr : &it->second;
            if (m_bytes > kBudget)
                return nullptr;
            QImage sprite = Make(text, box.Width(), box.Height(), font, fill, textColour, background);
            m_bytes += sprite.sizeInBytes() + qsizetype(text.size()) + 64;
            it = m_sprites.emplace(key, std::move(sprite)).first;
            return it->second.isNull() ? nullptr : &it->second;
        }

        void Clear()
        {
            m_sprites.clear();
            m_bytes = 0;
        }

    private:
        using Key = std::tuple<std::string, int, int, int, QRgb, QRgb, int>;
        static constexpr qsizetype kBudget = 2 * 1024 * 1024;

        static bool CanCopy(QPainter& painter, const CRect& box)
        {
            const QPaintDevice* device = painter.device();
            if (!device || device->devType() != QInternal::Image
                || static_cast<const QImage*>(device)->format() != QImage::Format_RGB32
                || painter.compositionMode() != QPainter::CompositionMode_SourceOver || painter.opacity() != 1.0
                || painter.renderHints() != QPainter::TextAntialiasing)
                return false;
            const QTransform transform = painter.combinedTransform();
            if (transform.type() > QTransform::TxTranslate || transform.dx() != std::floor(transform.dx())
                || transform.dy() != std::floor(transform.dy()))
                return false;
            // Glyph positions round alike only away from negative coordinates.
            return box.left + transform.dx() >= 0 && box.top + transform.dy() >= 0;
        }

        /// The background and text as drawing them would leave them; a null
        /// picture when a glyph pixel falls outside the opaque fill.
        static QImage Make(std::string_view text, int width, int height, const QFont& font, QColor fill,
            QColor textColour, Background background)
        {
            const CRect box { 0, 0, width, height };
            QImage shape(width, height, QImage::Format_ARGB32_Premultiplied);
            QImage ink(width, height, QImage::Format_RGB32);
            if (shape.isNull() || ink.isNull())
                return {};
            shape.fill(Qt::transparent);
            {
                QPainter shapePainter(&shape);
                if (background == Background::Pill)
                    Shapes::DrawRoundedBox(shapePainter, box, fill, QColor(32, 32, 32));
                else
                    shapePainter.fillRect(FillRect(box), fill);
            }
            const QRgb fillPixel = fill.rgb();
            ink.fill(fillPixel);
            {
                QPainter inkPainter(&ink);
                if (inkPainter.renderHints() != QPainter::TextAntialiasing)
                    return {};
                inkPainter.setFont(font);
                inkPainter.setPen(textColour);
                const QStaticText& laidOut = TextCache().Get(text, font);
                inkPainter.drawStaticText(TextPosition(laidOut, box), laidOut);
            }
            for (int y = 0; y < height; ++y) {
                auto* out = reinterpret_cast<QRgb*>(shape.scanLine(y));
                const auto* in = reinterpret_cast<const QRgb*>(ink.constScanLine(y));
                for (int x = 0; x < width; ++x) {
                    if (in[x] == fillPixel)
                        continue;
                    if (out[x] != fillPixel)
                        return {};
                    out[x] = in[x];
                }
            }
            return shape;
        }

        std::map<Key, QImage> m_sprites;
        qsizetype m_bytes = 0;
    };

    CLabelSprites& LabelSprites()
    {
        static CLabelSprites sprites;
        return sprites;
    }

    /// Text drawn centred on one line in a box, over whatever is there.
    void DrawCentredText(QPainter& painter, std::string_view text, const CRect& box, const QFont& font, QColor colour)
    {
        const QStaticText& laidOut = TextCache().Get(text, font);
        // The canvas draws its own text (selection numbers) with the font and
        // colour it set; labels must leave them as they found them.
        const QFont oldFont = painter.font();
        const QPen oldPen = painter.pen();
        painter.setFont(font);
        painter.setPen(colour);
        painter.drawStaticText(TextPosition(laidOut, box), laidOut);
        painter.setFont(oldFont);
        painter.setPen(oldPen);
    }

} // namespace

QColor LinkColour(int kind)
{
    switch (kind) {
    case ConnectorKind::Sel: return QColor(255, 221, 0);
    case ConnectorKind::Next: return QColor(58, 190, 226);
    case ConnectorKind::Prev: return QColor(0, 255, 169);
    case ConnectorKind::Back: return QColor(255, 0, 174);
    default: return QColor(128, 128, 128);
    }
}

QColor SelectionColour()
{
    return QColor(240, 130, 0);
}

QColor SelectionOutlineColour()
{
    return QColor(255, 190, 80);
}

const QFont& LabelFont()
{
    static const QFont font = FontOfSize(11);
    return font;
}

const QFont& SmallFont()
{
    static const QFont font = FontOfSize(9);
    return font;
}

int TextWidth(std::string_view text, const QFont& font)
{
    return int(TextCache().Get(text, font).size().width());
}

void DrawCentred(QPainter& painter, std::string_view text, const CRect& box, const QFont& font, QColor colour)
{
    DrawCentredText(painter, text, box, font, colour);
}

QRect OutlineRect(const CRect& rect)
{
    return QRect(rect.left, rect.top, rect.Width() - 1, rect.Height() - 1);
}

QRect FillRect(const CRect& rect)
{
    return QRect(rect.left, rect.top, rect.Width(), rect.Height());
}

CRect PillRect(int textWidth, const CRect& rect)
{
    const int halfWidth = textWidth / 2 + 5;
    const int middle = (rect.left + rect.right) / 2;
    return { middle - halfWidth, rect.bottom - 10, middle + halfWidth, rect.bottom + 6 };
}

void DrawBody(QPainter& painter, const CRect& rect)
{
    Shapes::DrawRoundedBox(painter, rect, QColor(0, 62, 88), QColor(200, 200, 200));
    const CRect inner { rect.left + 4, rect.top + 4, rect.right - 4, rect.bottom - 4 };
    painter.fillRect(FillRect(inner), QColor(1, 75, 101));
}

CRect MeasureLabel(std::string_view text, const CRect& rect)
{
    return PillRect(TextWidth(text, LabelFont()), rect);
}

CRect DrawLabel(QPainter& painter, std::string_view text, const CRect& rect, QColor fill, QColor textColour)
{
    const CRect pill = MeasureLabel(text, rect);
    if (const QImage* sprite
        = LabelSprites().Get(painter, text, pill, LabelFont(), fill, textColour, CLabelSprites::Background::Pill)) {
        painter.drawImage(pill.left, pill.top, *sprite);
        return pill;
    }
    Shapes::DrawRoundedBox(painter, pill, fill, QColor(32, 32, 32));
    DrawCentredText(painter, text, pill, LabelFont(), textColour);
    return pill;
}

void DrawTag(QPainter& painter, std::string_view text, const CRect& rect, QColor fill, QColor textColour)
{
    const int middle = (rect.left + rect.right) / 2;
    const CRect box { middle - 16, rect.bottom - 6, middle + 16, rect.bottom + 6 };
    if (const QImage* sprite
        = LabelSprites().Get(painter, text, box, SmallFont(), fill, textColour, CLabelSprites::Background::Tag)) {
        painter.drawImage(box.left, box.top, *sprite);
        return;
    }
    painter.fillRect(FillRect(box), fill);
    DrawCentredText(painter, text, box, SmallFont(), textColour);
}

void DrawPlainLabel(QPainter& painter, std::string_view text, const CRect& rect, QColor textColour)
{
    DrawCentredText(painter, text, MeasureLabel(text, rect), LabelFont(), textColour);
}

QString ModulePicturePath(std::string_view name)
{
    return DataFolder() + QStringLiteral("/Modules/") + FromCp1252(name) + QStringLiteral(".png");
}

void DrawPillAt(QPainter& painter, std::string_view text, int centreX, int top, QColor fill, QColor textColour)
{
    DrawLabel(painter, text, AnchorRect(centreX, top + 10), fill, textColour);
}

void DrawTagAt(QPainter& painter, std::string_view text, int centreX, int top, QColor fill, QColor textColour)
{
    DrawTag(painter, text, AnchorRect(centreX, top + 6), fill, textColour);
}

} // namespace BlockDrawing
