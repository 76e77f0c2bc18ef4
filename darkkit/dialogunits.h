#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QRect>
#include <QString>

/// Dialog templates are laid out in dialog units: a quarter of the dialog
/// font's average character width across, an eighth of its height down.
/// Always measured from the font the text is drawn in: a fixed scale cuts
/// text off wherever the system font is larger than the one it was made for.
class CDialogUnits {
public:
    explicit CDialogUnits(const QFont& font)
    {
        const QFontMetrics metrics(font);
        const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
        m_across = metrics.horizontalAdvance(alphabet) / 52.0 / 4.0;
        m_down = metrics.height() / 8.0;
    }

    int Across(int units) const { return qRound(units * m_across); }
    int Down(int units) const { return qRound(units * m_down); }
    QRect Rect(int x, int y, int width, int height) const
    {
        return QRect(Across(x), Down(y), Across(width), Down(height));
    }

private:
    double m_across = 0;
    double m_down = 0;
};
