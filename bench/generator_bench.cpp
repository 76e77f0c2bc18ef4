// A whole generation run, files written, for a large design.
#include "generator/codegenerator.h"
#include "generator/userinterface.h"
#include "model/blocktypes.h"
#include "model/designgraph.h"
#include "model/graphicobjectcode.h"
#include "model/graphicobjectmenu.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

class SilentUserInterface : public IUserInterface {
public:
    void ShowMessage(MessageKind, const std::string&) override { }
    bool AskYesNo(const std::string&) override { return true; }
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

void BM_GenerateCode(benchmark::State& state)
{
    CDesignGraph graph;
    MakeGeneratedDesign(graph, int(state.range(0)));
    QTemporaryDir output;
    SilentUserInterface ui;
    CGenerationSettings settings;
    settings.m_outputFolder = QDir(output.path()).filePath(QStringLiteral("Bench/")).toStdString();
    settings.m_projectName = "Bench";
    settings.m_generateVSProject = true;
    QDir().mkpath(QString::fromStdString(settings.m_outputFolder));
    for (auto _ : state) {
        const CGenerationReport report = CCodeGenerator(graph, settings, ui).GenerateCode();
        if (report.result != GenerationResult::Done || !report.allFilesWritten)
            state.SkipWithError("generation failed");
    }
}
BENCHMARK(BM_GenerateCode)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
