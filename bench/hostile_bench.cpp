// The heaviest project files of at most 1 MB that the loader accepts, made at
// build time beside this program. Each must open and paint in the designer's
// view in under a second, and `mlgen render` must paint its whole canvas in
// under 500 MB.
#include "model/designgraph.h"
#include "model/designrender.h"
#include "model/projectfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#if defined(__unix__) || defined(__APPLE__)
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
extern char** environ;
#define MENULOOM_CHILD_PEAK_MEMORY 1
#endif

namespace {

/// The designer's canvas view on a full-HD screen, scrolled to the top left.
constexpr int kViewWidth = 1920;
constexpr int kViewHeight = 1080;

/// One paint of the view as the canvas makes it; whether it asks for another.
bool PaintView(CDesignGraph& graph, QImage& view)
{
    QPainter painter(&view);
    PrepareCanvasPainter(painter);
    CPictureRendering rendering { kViewPictureBytes };
    PaintDesign(painter, graph, 0, 0, &rendering);
    return rendering.pending;
}

void BM_OpenAndPaint(benchmark::State& state, const QString& path)
{
    for (auto _ : state) {
        CProjectSettings settings;
        CDesignGraph graph;
        if (!LoadProjectFile(path, settings, graph).Ok()) {
            state.SkipWithError("the loader refuses the file");
            return;
        }
        QImage view(kViewWidth, kViewHeight, QImage::Format_RGB32);
        PaintView(graph, view);
    }
    state.counters["file_KB"] = double(QFile(path).size()) / 1024;
}

/// Every later paint of the same view, as a hover or a click repaints it.
void BM_Repaint(benchmark::State& state, const QString& path)
{
    CProjectSettings settings;
    CDesignGraph graph;
    if (!LoadProjectFile(path, settings, graph).Ok()) {
        state.SkipWithError("the loader refuses the file");
        return;
    }
    QImage view(kViewWidth, kViewHeight, QImage::Format_RGB32);
    // The paints the view asks for on its own come first.
    for (int i = 0; i < 100 && PaintView(graph, view); ++i) { }
    for (auto _ : state)
        PaintView(graph, view);
}

#ifdef MENULOOM_CHILD_PEAK_MEMORY
/// Runs `mlgen render` on the file as a maker would and reports the peak
/// memory of that process.
void BM_MlgenRender(benchmark::State& state, const QString& path)
{
    const QTemporaryDir scratch;
    const std::string mlgen = (QCoreApplication::applicationDirPath() + QStringLiteral("/mlgen")).toStdString();
    const std::string project = path.toStdString();
    const std::string picture = scratch.filePath(QStringLiteral("canvas.png")).toStdString();
    long peakKilobytes = 0;
    for (auto _ : state) {
        const char* argv[] = { mlgen.c_str(), "render", project.c_str(), picture.c_str(), nullptr };
        pid_t child = 0;
        if (posix_spawn(&child, argv[0], nullptr, nullptr, const_cast<char**>(argv), environ) != 0) {
            state.SkipWithError("cannot start mlgen");
            return;
        }
        int status = 0;
        rusage usage {};
        if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("mlgen render failed");
            return;
        }
        peakKilobytes = std::max(peakKilobytes, long(usage.ru_maxrss));
    }
#ifdef __APPLE__
    peakKilobytes /= 1024; // bytes there
#endif
    state.counters["peak_MB"] = double(peakKilobytes) / 1024;
}
#endif

} // namespace

int main(int argc, char** argv)
{
    // Painting text needs the GUI part of Qt; benchmarks run without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QDir folder(QCoreApplication::applicationDirPath() + QStringLiteral("/hostile"));
    const QStringList files = folder.entryList({ QStringLiteral("*.mlproj") }, QDir::Files, QDir::Name);
    if (files.isEmpty()) {
        std::fprintf(stderr, "bench_hostile: no project files in %s\n", qUtf8Printable(folder.path()));
        return 1;
    }
    for (const QString& name : files) {
        const QString path = folder.filePath(name);
        const std::string label = QFileInfo(name).completeBaseName().toStdString();
        benchmark::RegisterBenchmark(("BM_OpenAndPaint/" + label).c_str(), BM_OpenAndPaint, path)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark(("BM_Repaint/" + label).c_str(), BM_Repaint, path)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
#ifdef MENULOOM_CHILD_PEAK_MEMORY
        benchmark::RegisterBenchmark(("BM_MlgenRender/" + label).c_str(), BM_MlgenRender, path)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(1);
#endif
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
