/*
 * Picks the error lines out of a compiler's output. For errors in the generated sketch,
 * CodeLineOfSketch maps the line back to a code block and a line in it.
 */
#include "app/compilermessages.h"

#include "generator/sketchlinemap.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

QList<CCompilerError> CompilerErrors(const QString& output, const QString& sketchFile)
{
    QByteArray sketch;
    QFile file(sketchFile);
    if (file.open(QIODevice::ReadOnly))
        sketch = file.readAll();
    const QString sketchName = QFileInfo(sketchFile).fileName();

    static const QRegularExpression error(QStringLiteral("^(.*?):(\\d+):(?:\\d+:)? ((?:fatal )?error: .*)$"),
        QRegularExpression::MultilineOption);
    QList<CCompilerError> errors;
    for (auto it = error.globalMatch(output); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        CCompilerError entry;
        entry.text = match.captured(0).trimmed();
        entry.message = match.captured(3).trimmed();
        // The builder compiles a copy, but #line points back at the .ino.
        if (QFileInfo(match.captured(1)).fileName() == sketchName) {
            const std::optional<CSketchCodeLine> code = CodeLineOfSketch(
                std::string_view(sketch.constData(), size_t(sketch.size())), match.captured(2).toInt());
            if (code) {
                entry.blockId = code->blockId;
                entry.codeLine = code->line;
            }
        }
        errors << entry;
    }
    return errors;
}
