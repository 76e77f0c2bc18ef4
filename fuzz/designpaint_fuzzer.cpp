// Feeds arbitrary bytes through everything a project file reaches once it
// opens: the designer's load, painting the whole design as the canvas does,
// and a whole generation run held in memory. Whatever the loader accepts must
// paint and generate without a sanitizer report, a crash or a hang.
#include "generator/codegenerator.h"
#include "generator/userinterface.h"
#include "model/designgraph.h"
#include "model/designrender.h"
#include "model/projectfile.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string_view>

namespace {

/// Says nothing and answers every question with yes.
class QuietUserInterface : public IUserInterface {
public:
    void ShowMessage(MessageKind, const std::string&) override { }
    bool AskYesNo(const std::string&) override { return true; }
    ExistingSketch AskExistingSketch(const std::string&) override { return ExistingSketch::Replace; }
    void ShowWarnings(const std::string&, const std::vector<std::string>&) override { }
};

/// The picture the design is painted into: a larger canvas is zoomed out to
/// fit, as in a zoomed-out canvas view, so that every block is in view and
/// drawn.
constexpr int kPictureSide = 1024;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Text needs the GUI part of Qt; the fuzzer runs without a display. The
    // application object also tells where the templates beside the program are.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static std::unique_ptr<QGuiApplication> app = std::make_unique<QGuiApplication>(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CProjectSettings settings;
    CDesignGraph graph;
    if (!LoadProject(bytes, settings, graph, LoadFidelity::AsDesigner).Ok())
        return 0;

    QImage picture(std::min(graph.m_canvasWidth, kPictureSide), std::min(graph.m_canvasHeight, kPictureSide),
        QImage::Format_RGB32);
    if (!picture.isNull()) {
        QPainter painter(&picture);
        const double zoom = std::min(1.0, double(kPictureSide) / std::max(graph.m_canvasWidth, graph.m_canvasHeight));
        painter.scale(zoom, zoom);
        PrepareCanvasPainter(painter);
        PaintDesign(painter, graph, 0, 0);
    }

    std::map<std::string, std::string> files;
    CGenerationSettings generation;
    generation.m_projectName = "Fuzz";
    generation.m_generateVSProject = true;
    generation.m_filesInMemory = &files;
    QuietUserInterface ui;
    CCodeGenerator(graph, generation, ui).GenerateCode();
    return 0;
}
