// What writing a recovery copy costs the user-interface thread: the copy's
// bytes are taken there, the disk is left to the worker.
#include "app/autosave.h"
#include "linkeddesign.h"
#include "model/menuloomdoc.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

void BM_AutosaveOnTheUiThread(benchmark::State& state)
{
    QTemporaryDir data;
    qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));
    CMenuloomDoc document;
    MakeLinkedDesign(document.Design(), int(state.range(0)));
    document.SetModifiedFlag(true);
    CAutosave autosave(document);
    for (auto _ : state)
        autosave.WriteNow();
    autosave.Store().Flush();
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_AutosaveOnTheUiThread)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
