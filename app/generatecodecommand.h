#pragma once

#include "generator/codegenerator.h"

#include <functional>
#include <optional>

class CGenerateCodeDlg;
class CMenuloomDoc;
class QWidget;

/// Tools > Generate Code: checks the design, asks for the project name,
/// folder and Visual Studio choice, stores them in the document and turns
/// the design into a sketch folder, telling the user in dark message boxes
/// as the generator goes.
class CGenerateCodeCommand {
public:
    CGenerateCodeCommand(CMenuloomDoc& document, QWidget* window);

    /// The generator's report, or nothing when a check failed or the
    /// dialog was cancelled; then the document's settings are untouched.
    std::optional<CGenerationReport> Run();

    /// Runs the dialog and returns its QDialog result; modal by default.
    /// Tests answer it without a modal loop.
    std::function<int(CGenerateCodeDlg&)> m_runDialog;

private:
    CMenuloomDoc& m_document;
    QWidget* m_window;
};
