// A whole generation run, files written, for a large design.
#include "generator/codegenerator.h"
#include "generator/userinterface.h"
#include "model/blocktypes.h"
#include "model/designgraph.h"
#include "model/graphicobjectcode.h"
#include "model/graphicobjectmenu.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

/// Answers an existing sketch as told; says nothing.
class SilentUserInterface : public IUserInterface {
public:
    explicit SilentUserInterface(ExistingSketch existing = ExistingSketch::Replace)
        : m_existing(existing)
    {
    }
    void ShowMessage(MessageKind, const std::string&) override { }
    bool AskYesNo(const std::string&) override { return true; }
    ExistingSketch AskExistingSketch(const std::string&) override { return m_existing; }
    void ShowWarnings(const std::string&, const std::vector<std::string>&) override { }

private:
    ExistingSketch m_existing;
};

/// Menus of four items leading to screens, each screen's SEL running a code
/// block that goes on to the next menu, with the hardware a sketch needs.
void MakeGeneratedDesign(CDesignGraph& graph, int blocks)
{
    graph.AddBlock(BlockType::Display, 10, 10);
    graph.AddBlock(BlockType::Rotary, 210, 10);
    const int start = graph.AddBlock(BlockType::StartUp, 410, 10);
    std::vector<int> menus;
    int previousCode = 0;
    while (graph.BlockCount() < blocks) {
        const int menu = graph.AddBlock(BlockType::Menu, 100, 100);
        CGraphicObject& menuBlock = *graph.FindBlock(menu);
        while (menuBlock.m_items.size() < 4)
            menuBlock.AddMenuItem();
        menus.push_back(menu);
        if (previousCode)
            graph.SetLink(previousCode, menu, ConnectorKind::Flow);
        for (int item = 0; item < 4 && graph.BlockCount() < blocks; ++item) {
            const int screen = graph.AddBlock(BlockType::Screen, 300, 100);
            graph.SetLink(menu, screen, ConnectorKind::FirstItemKey + item);
            graph.SetLink(screen, menu, ConnectorKind::Back);
            const int code = graph.AddBlock(BlockType::Code, 500, 100);
            graph.FindBlock(code)->m_code = "  digitalWrite(13, !digitalRead(13));";
            graph.SetLink(screen, code, ConnectorKind::Sel);
            previousCode = code;
        }
    }
    graph.SetLink(start, menus.front(), ConnectorKind::Flow);
}

/// A sketch folder for the benchmark design, in a temporary folder.
struct BenchFolder {
    QTemporaryDir output;
    CGenerationSettings settings;

    BenchFolder()
    {
        settings.m_outputFolder = QDir(output.path()).filePath(QStringLiteral("Bench/")).toStdString();
        settings.m_projectName = "Bench";
        settings.m_generateVSProject = true;
        QDir().mkpath(QString::fromStdString(settings.m_outputFolder));
    }
    QString Sketch() const { return QString::fromStdString(settings.m_outputFolder + "Bench.ino"); }
};

bool Generate(CDesignGraph& graph, const BenchFolder& folder, IUserInterface& ui)
{
    const CGenerationReport report = CCodeGenerator(graph, folder.settings, ui).GenerateCode();
    return report.result == GenerationResult::Done && report.allFilesWritten;
}

/// A whole run into an empty sketch folder.
void BM_GenerateCode(benchmark::State& state)
{
    CDesignGraph graph;
    MakeGeneratedDesign(graph, int(state.range(0)));
    BenchFolder folder;
    SilentUserInterface ui;
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(folder.Sketch());
        state.ResumeTiming();
        if (!Generate(graph, folder, ui))
            state.SkipWithError("generation failed");
    }
}
BENCHMARK(BM_GenerateCode)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

/// A whole run that updates the sketch after the maker worked on it: code
/// of their own around the section and bodies changed in one function in
/// ten, each kept and backed up.
void BM_UpdateSketch(benchmark::State& state)
{
    CDesignGraph graph;
    MakeGeneratedDesign(graph, int(state.range(0)));
    BenchFolder folder;
    SilentUserInterface replace;
    if (!Generate(graph, folder, replace)) {
        state.SkipWithError("first generation failed");
        return;
    }
    QFile sketchFile(folder.Sketch());
    sketchFile.open(QIODevice::ReadOnly);
    QByteArray edited = "#include <Servo.h>\r\nServo g_servo;\r\n" + sketchFile.readAll() + "// the end\r\n";
    sketchFile.close();
    const QByteArray body = "\r\n  digitalWrite(13, !digitalRead(13));\r\n";
    qsizetype at = 0;
    for (int n = 0; (at = edited.indexOf(body, at)) >= 0; ++n, at += body.size())
        if (n % 10 == 0)
            edited.insert(at + 2, "  g_servo.write(90);\r\n");

    SilentUserInterface update(IUserInterface::ExistingSketch::Update);
    for (auto _ : state) {
        state.PauseTiming();
        sketchFile.open(QIODevice::WriteOnly | QIODevice::Truncate);
        sketchFile.write(edited);
        sketchFile.close();
        state.ResumeTiming();
        if (!Generate(graph, folder, update))
            state.SkipWithError("update failed");
    }
}
BENCHMARK(BM_UpdateSketch)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
