// The time of one new game: both fleets dealt and the human's drawn.
#include <benchmark/benchmark.h>

#include "game/frmMain.h"
#include "support/recording_services.h"

static void BM_NewGame(benchmark::State& state) {
    RecordingServices services;
    frmMain window(services);
    window.load();
    for (auto _ : state) {
        window.cmdStartGame_Click();
        benchmark::DoNotOptimize(window.fedBoard);
        ++services.timeOfDayReading;
    }
}
BENCHMARK(BM_NewGame);
