// The time of one turn without a window: a click on a target cell not fired at before, the
// human's shot, the computer's choice and its shot. Nothing is drawn; dealing the next game when
// one ends is left out of the timing. Goal: at most 10 us a turn.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <random>

#include "game/frmMain.h"
#include "quiet_services.h"
#include "support/cells.h"

namespace {

void BM_Turn(benchmark::State& state) {
    const bool soundOn = state.range(0) != 0;
    QuietServices services;
    frmMain window(services);
    window.load();
    std::mt19937 random(7);
    std::array<int, 64> order;
    for (int i = 0; i < 64; ++i) order[i] = i;
    std::size_t next = 0;
    long games = 0;
    const auto deal = [&] {
        window.cmdStartGame_Click();
        if (!soundOn) window.cmdMute_Click();
        std::shuffle(order.begin(), order.end(), random);
        next = 0;
        ++games;
    };
    deal();

    for (auto _ : state) {
        if (window.gameOver) {
            state.PauseTiming();
            deal();
            state.ResumeTiming();
        }
        // Each click is at a cell not fired at in this game, so every one is a taken shot.
        const int cell = order[next++];
        const auto [x, y] = targetCellMiddle(window, cell / 8, cell % 8);
        window.click(x, y);
        benchmark::DoNotOptimize(window.fedBoard);
        benchmark::ClobberMemory();
    }
    state.counters["games"] = double(games);
    state.counters["turns_per_game"] = double(state.iterations()) / double(games);
}

}  // namespace

BENCHMARK(BM_Turn)->ArgName("sound")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
