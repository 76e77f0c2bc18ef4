// manualpdf [--strict] INPUT.html OUTPUT.pdf [BASE_FOLDER]
//
// Prints the user manual, written as HTML, to an A4 PDF that ships beside the
// program. Qt's own text engine lays it out, so the build needs nothing beyond
// Qt Gui and runs on machines without a display. The manual's pictures are
// found relative to BASE_FOLDER (the folder of INPUT.html without it).
//
// It warns about what makes a poor printed manual: a picture that is not
// there, and a table row that the page end cuts in two (put a
// page-break-before on the table or the heading above it). --strict makes
// these errors.
#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QString>
#include <QTextBlock>
#include <QTextCursor>
#include <QImage>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextFrameFormat>
#include <QTextTable>
#include <QUrl>

#include <cstdio>

namespace {

int Fail(const QString& message)
{
    std::fprintf(stderr, "manualpdf: %s\n", message.toLocal8Bit().constData());
    return 1;
}

/// Gives each picture that has no width of its own its size on paper: the
/// pictures are taken at twice the screen's pixels, so half their pixels
/// is their size on screen, printed at 96 to the inch, and no picture is
/// wider than the text. A width given in the HTML is kept, its height
/// follows the picture's shape.
void SizePictures(QTextDocument& document, qreal textWidth)
{
    struct Picture {
        int position;
        int length;
        QTextImageFormat format;
    };
    QList<Picture> pictures;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.charFormat().isImageFormat())
                pictures.append({ fragment.position(), fragment.length(), fragment.charFormat().toImageFormat() });
        }
    }
    // Set once every picture is found: a new format splits the fragments.
    for (Picture& picture : pictures) {
        const QImage image
            = document.resource(QTextDocument::ImageResource, QUrl(picture.format.name())).value<QImage>();
        if (image.isNull())
            continue;
        qreal width = picture.format.width() > 0 ? picture.format.width() : image.width() / 2.0;
        width = qMin(width, textWidth);
        picture.format.setWidth(width);
        picture.format.setHeight(width * image.height() / image.width());
        QTextCursor cursor(&document);
        cursor.setPosition(picture.position);
        cursor.setPosition(picture.position + picture.length, QTextCursor::KeepAnchor);
        cursor.setCharFormat(picture.format);
    }
}

/// The pictures the text names that could not be loaded.
QStringList MissingPictures(QTextDocument& document)
{
    QStringList missing;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (!format.isImageFormat())
                continue;
            const QString name = format.toImageFormat().name();
            if (document.resource(QTextDocument::ImageResource, QUrl(name)).isNull() && !missing.contains(name))
                missing << QStringLiteral("the picture %1 is missing").arg(name);
        }
    }
    return missing;
}

void CollectTables(QTextFrame* frame, QList<QTextTable*>& tables)
{
    for (QTextFrame* child : frame->childFrames()) {
        if (auto* table = qobject_cast<QTextTable*>(child))
            tables << table;
        CollectTables(child, tables);
    }
}

/// Table rows whose text starts on one page and ends on the next. Qt moves
/// a row whose first line does not fit, but cuts a taller one.
QStringList SplitTableRows(QTextDocument& document, qreal pageHeight)
{
    QList<QTextTable*> tables;
    CollectTables(document.rootFrame(), tables);
    QStringList split;
    QAbstractTextDocumentLayout* layout = document.documentLayout();
    for (QTextTable* table : tables) {
        for (int row = 0; row < table->rows(); ++row) {
            qreal top = -1;
            qreal bottom = -1;
            for (int column = 0; column < table->columns(); ++column) {
                const QTextTableCell cell = table->cellAt(row, column);
                for (auto it = cell.begin(); !it.atEnd(); ++it) {
                    const QTextBlock block = it.currentBlock();
                    if (!block.isValid())
                        continue;
                    const QRectF rect = layout->blockBoundingRect(block);
                    top = top < 0 ? rect.top() : qMin(top, rect.top());
                    bottom = qMax(bottom, rect.bottom());
                }
            }
            if (top < 0)
                continue;
            const int firstPage = int(top / pageHeight);
            const int lastPage = int((bottom - 1) / pageHeight);
            if (firstPage != lastPage) {
                split << QStringLiteral("a table row splits from page %1 to %2: \"%3\"")
                             .arg(firstPage + 1)
                             .arg(lastPage + 1)
                             .arg(table->cellAt(row, 0).firstCursorPosition().block().text());
            }
        }
    }
    return split;
}

} // namespace

int main(int argc, char** argv)
{
    // Build machines have no display; the offscreen platform still has fonts.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    QStringList args = QCoreApplication::arguments();
    args.removeFirst();
    const bool strict = args.removeAll(QStringLiteral("--strict")) > 0;
    if (args.size() != 2 && args.size() != 3) {
        std::fprintf(stderr, "Usage: manualpdf [--strict] INPUT.html OUTPUT.pdf [BASE_FOLDER]\n");
        return 2;
    }
    const QString inputPath = args.at(0);
    const QString outputPath = args.at(1);
    const QString baseFolder = args.size() > 2 ? args.at(2) : QFileInfo(inputPath).absolutePath();

    QFile input(inputPath);
    if (!input.open(QIODevice::ReadOnly))
        return Fail(QStringLiteral("cannot read %1: %2").arg(inputPath, input.errorString()));
    const QString html = QString::fromUtf8(input.readAll());
    if (html.trimmed().isEmpty())
        return Fail(QStringLiteral("%1 is empty").arg(inputPath));

    // A half-written PDF must never replace a good one, so the file appears
    // only once every page is out.
    QSaveFile output(outputPath);
    if (!output.open(QIODevice::WriteOnly))
        return Fail(QStringLiteral("cannot write %1: %2").arg(outputPath, output.errorString()));

    QPdfWriter writer(&output);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setResolution(300);
    writer.setPageMargins(QMarginsF(20.0, 18.0, 20.0, 15.0), QPageLayout::Millimeter);
    writer.setCreator(QStringLiteral("Menuloom manualpdf"));

    QTextDocument document;
    // Lay the text out at the writer's resolution so point sizes come out as
    // points on paper, not as screen pixels.
    document.documentLayout()->setPaintDevice(&writer);
    QFont bodyFont(QStringLiteral("DejaVu Serif"));
    bodyFont.setPointSizeF(10.5);
    document.setDefaultFont(bodyFont);
    document.setDocumentMargin(0);
    document.setBaseUrl(QUrl::fromLocalFile(QDir(baseFolder).absolutePath() + QLatin1Char('/')));
    document.setHtml(html);
    writer.setTitle(document.metaInformation(QTextDocument::DocumentTitle));

    QPainter painter;
    if (!painter.begin(&writer))
        return Fail(QStringLiteral("cannot start the PDF %1").arg(outputPath));

    // The page number takes a line under the text; the rest of the paint area
    // is one page of the document.
    QFont footerFont(bodyFont);
    footerFont.setPointSizeF(9.0);
    const QFontMetricsF footerMetrics(footerFont, &writer);
    const qreal footerHeight = footerMetrics.height() * 2.0;
    const QRectF paintArea(0, 0, writer.width(), writer.height());
    const QSizeF pageSize(paintArea.width(), paintArea.height() - footerHeight);
    if (pageSize.height() <= 0)
        return Fail(QStringLiteral("the page margins leave no room for text"));
    document.setPageSize(pageSize);
    // Picture sizes are in pixels of a 96 dpi screen.
    SizePictures(document, pageSize.width() * 96.0 / writer.resolution());

    const int pageCount = document.pageCount();
    const QStringList problems = MissingPictures(document) + SplitTableRows(document, pageSize.height());
    for (const QString& problem : problems)
        std::fprintf(stderr, "manualpdf: %s: %s\n", strict ? "error" : "warning", problem.toLocal8Bit().constData());
    if (strict && !problems.isEmpty())
        return 1;
    for (int page = 0; page < pageCount; ++page) {
        if (page > 0 && !writer.newPage())
            return Fail(QStringLiteral("cannot add page %1 to %2").arg(page + 1).arg(outputPath));
        const QRectF visible(0, page * pageSize.height(), pageSize.width(), pageSize.height());
        painter.save();
        painter.translate(0, -visible.top());
        painter.setClipRect(visible);
        document.drawContents(&painter, visible);
        painter.restore();

        painter.setFont(footerFont);
        painter.setPen(Qt::darkGray);
        painter.drawText(QRectF(0, paintArea.height() - footerMetrics.height(), paintArea.width(),
                             footerMetrics.height()),
            Qt::AlignHCenter | Qt::AlignBottom, QString::number(page + 1));
    }
    if (!painter.end())
        return Fail(QStringLiteral("cannot finish the PDF %1").arg(outputPath));
    if (!output.commit())
        return Fail(QStringLiteral("cannot write %1: %2").arg(outputPath, output.errorString()));
    return 0;
}
