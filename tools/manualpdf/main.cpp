// manualpdf INPUT.html OUTPUT.pdf
//
// Prints the user manual, written as HTML, to an A4 PDF that ships beside the
// program. Qt's own text engine lays it out, so the build needs nothing beyond
// Qt Gui and runs on machines without a display.
#include <QAbstractTextDocumentLayout>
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
#include <QTextDocument>
#include <QTextFrame>
#include <QTextFrameFormat>

#include <cstdio>

namespace {

int Fail(const QString& message)
{
    std::fprintf(stderr, "manualpdf: %s\n", message.toLocal8Bit().constData());
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    // Build machines have no display; the offscreen platform still has fonts.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "Usage: manualpdf INPUT.html OUTPUT.pdf\n");
        return 2;
    }
    const QString inputPath = args.at(1);
    const QString outputPath = args.at(2);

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

    const int pageCount = document.pageCount();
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
