// Every dialog and message box draws its texts whole: no caption, label or
// heading runs past the rectangle it is drawn in, and nothing sticks out of
// its dialog. Dialogs are laid out from templates for one font while the
// system decides the font; this catches the cut words that follow.
#include "apptestsupport.h"
#include "darkkit/blackbutton.h"
#include "darkkit/headstatic.h"
#include "dialogcatalogue.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>

#include <memory>

namespace {

std::string Describe(const QWidget* widget, const QString& text)
{
    return (widget->metaObject()->className() + QStringLiteral(" \"") + text + QStringLiteral("\"")).toStdString();
}

/// The rectangle a widget's text is drawn in, and how big that text is in
/// the widget's font; an empty text size for widgets that show no text.
struct TextPlace {
    QRect room;
    QSize text;
    QString shown;
    bool wraps = false;
};

TextPlace PlaceOf(const QWidget* widget)
{
    const QFontMetrics metrics(widget->font());
    const int singleLine = Qt::TextShowMnemonic | Qt::TextSingleLine;
    if (const auto* button = qobject_cast<const CBlackButton*>(widget))
        return { button->CaptionRect(), metrics.size(singleLine, button->text()), button->text() };
    if (const auto* heading = qobject_cast<const CHeadStatic*>(widget))
        return { heading->rect(), metrics.size(Qt::TextSingleLine, heading->Caption()), heading->Caption() };
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        if (label->text().isEmpty() || label->textFormat() == Qt::RichText)
            return {};
        const QRect room = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(),
            -label->margin());
        if (!label->wordWrap())
            return { room, metrics.size(0, label->text()), label->text() };
        const QRect wrapped = metrics.boundingRect(QRect(0, 0, room.width(), 100000), Qt::TextWordWrap, label->text());
        return { room, wrapped.size(), label->text(), true };
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        if (button->text().isEmpty())
            return {};
        return { button->rect().adjusted(2, 2, -2, -2), metrics.size(singleLine, button->text()), button->text() };
    }
    if (const auto* edit = qobject_cast<const QLineEdit*>(widget))
        return { edit->contentsRect(), QSize(0, metrics.height()), edit->text() };
    return {};
}

void ExpectTextsFit(QDialog& dialog)
{
    const auto widgets = dialog.findChildren<QWidget*>();
    for (const QWidget* widget : widgets) {
        if (!widget->isVisibleTo(&dialog) || widget->isWindow())
            continue;
        const TextPlace place = PlaceOf(widget);
        if (!place.text.isValid())
            continue;
        SCOPED_TRACE(Describe(widget, place.shown));
        EXPECT_LE(place.text.width(), place.room.width());
        EXPECT_LE(place.text.height(), place.room.height());
        if (place.wraps) {
            // Word wrap cannot break a word: each must fit on its own line.
            const QFontMetrics metrics(widget->font());
            for (const QString& word : place.shown.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
                EXPECT_LE(metrics.horizontalAdvance(word), place.room.width()) << word.toStdString();
        }
        const QRect inDialog(widget->mapTo(&dialog, QPoint(0, 0)), widget->size());
        EXPECT_TRUE(dialog.rect().contains(inDialog)) << "sticks out of the dialog";
    }
}

class DialogTexts : public AppTest {};

TEST_F(DialogTexts, FitInEveryDialogAndMessageBox)
{
    const CDialogCatalogue catalogue(QStringLiteral(MENULOOM_EXAMPLES "/Greenhouse.mlproj"));
    ASSERT_GE(catalogue.Names().size(), 10);
    for (const QString& name : catalogue.Names()) {
        SCOPED_TRACE(name.toStdString());
        std::unique_ptr<QDialog> dialog = catalogue.Make(name, nullptr);
        ASSERT_NE(dialog, nullptr);
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        ExpectTextsFit(*dialog);
        dialog->hide();
    }
}

} // namespace
