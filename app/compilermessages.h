#pragma once

#include <QString>
#include <QList>

/// One error the compiler reported, and where it leads in the design.
struct CCompilerError {
    /// The compiler's line: file:line:column: error: message.
    QString text;
    /// What the compiler said, without its file and line: "error: ...".
    QString message;
    /// The code block whose code holds the error; -1 when it is elsewhere,
    /// 0 for the sketch declarations.
    int blockId = -1;
    /// The line in the block's code (or the declarations), from 1.
    int codeLine = 0;
};

/// The errors in a build's output, each led back through the generated
/// sketch (sketchFile, the .ino as written) to the code it came from.
QList<CCompilerError> CompilerErrors(const QString& output, const QString& sketchFile);
