// Reading and writing the live protocol's lines. mlsim reports changes every
// 2 ms of simulated time, so a redrawn 20x4 display alone can bring the
// designer 2,000 lcd lines a second; reading one must cost a small part of
// half a millisecond.
#include "liveprotocol/liveprotocol.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using namespace LiveProtocol;

/// What a busy second of a run says: display rows of 20 characters, some
/// with the ROM's own characters, serial output and pin changes.
std::vector<Report> BusyRun()
{
    std::vector<Report> reports;
    for (int i = 0; i < 100; ++i) {
        const double ms = i * 2.0;
        reports.push_back({ ms, LcdRow { i % 4, "Room      29.6\xDF" "C    " } });
        reports.push_back({ ms, LcdRow { (i + 1) % 4, std::string("\x7E Setpoint\x08\x01     ", 20) } });
        reports.push_back({ ms, SerialOutput { "A0=818\r\nsetpoint=20.5 \"heat\" on\r\n" } });
        reports.push_back({ ms, PinDriven { 9, i % 2 ? PinDrive::OutputHigh : PinDrive::OutputLow } });
        reports.push_back({ ms, ObjectShown { i % 7 } });
    }
    return reports;
}

void BM_ParseReport(benchmark::State& state)
{
    std::vector<std::string> lines;
    for (const Report& report : BusyRun())
        lines.push_back(FormatReport(report));
    for (auto _ : state) {
        for (const std::string& line : lines)
            benchmark::DoNotOptimize(ParseReport(line));
    }
    state.SetItemsProcessed(int64_t(state.iterations() * lines.size()));
}
BENCHMARK(BM_ParseReport);

void BM_FormatReport(benchmark::State& state)
{
    const std::vector<Report> reports = BusyRun();
    for (auto _ : state) {
        for (const Report& report : reports)
            benchmark::DoNotOptimize(FormatReport(report));
    }
    state.SetItemsProcessed(int64_t(state.iterations() * reports.size()));
}
BENCHMARK(BM_FormatReport);

void BM_ParseCommand(benchmark::State& state)
{
    const std::vector<std::string> lines = { "down SEL", "up SEL", "turn +1", "press-pin 8", "analog A0 2.5" };
    for (auto _ : state) {
        for (const std::string& line : lines)
            benchmark::DoNotOptimize(ParseCommand(line));
    }
    state.SetItemsProcessed(int64_t(state.iterations() * lines.size()));
}
BENCHMARK(BM_ParseCommand);

} // namespace

BENCHMARK_MAIN();
