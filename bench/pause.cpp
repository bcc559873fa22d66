// How long END GAME keeps the window frozen on this processor. The farewell pause is a fixed
// count of empty steps, so its length is whatever this machine makes of it: the click with sound
// on (end sound, pause, close) against the same click muted (close only).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "game/frmMain.h"
#include "support/recording_services.h"

static void BM_EndGameClick(benchmark::State& state) {
    const bool soundOn = state.range(0) != 0;
    for (auto _ : state) {
        // A window ends with its first END GAME: each round gets a fresh one, made off the clock.
        RecordingServices services;
        auto window = std::make_unique<frmMain>(services);
        window->load();
        window->soundOn = soundOn ? kTrue : kFalse;
        const auto start = std::chrono::steady_clock::now();
        window->cmdEndGame_Click();
        const std::chrono::duration<double> taken = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(taken.count());
        benchmark::DoNotOptimize(services.ends);
    }
}
BENCHMARK(BM_EndGameClick)
    ->ArgName("soundOn")
    ->Arg(1)
    ->Arg(0)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(20);
