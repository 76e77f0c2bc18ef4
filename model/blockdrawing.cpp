#include "model/blockdrawing.h"

#include "model/connector.h"
#include "model/cp1252.h"
#include "model/shapes.h"
#include "platform/programfolder.h"

#include <QGuiApplication>
#include <QPainter>
#include <QStaticText>

#include <map>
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

    /// Text drawn centred on one line in a box, over whatever is there.
    void DrawCentredText(QPainter& painter, std::string_view text, const CRect& box, const QFont& font, QColor colour)
    {
        const QStaticText& laidOut = TextCache().Get(text, font);
        const QSizeF size = laidOut.size();
        // The canvas draws its own text (selection numbers) with the font and
        // colour it set; labels must leave them as they found them.
        const QFont oldFont = painter.font();
        const QPen oldPen = painter.pen();
        painter.setFont(font);
        painter.setPen(colour);
        painter.drawStaticText(
            QPointF(box.left + (box.Width() - size.width()) / 2, box.top + (box.Height() - size.height()) / 2),
            laidOut);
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
    Shapes::DrawRoundedBox(painter, pill, fill, QColor(32, 32, 32));
    DrawCentredText(painter, text, pill, LabelFont(), textColour);
    return pill;
}

void DrawTag(QPainter& painter, std::string_view text, const CRect& rect, QColor fill, QColor textColour)
{
    const int middle = (rect.left + rect.right) / 2;
    const CRect box { middle - 16, rect.bottom - 6, middle + 16, rect.bottom + 6 };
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
