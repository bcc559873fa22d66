// One full redraw of the window in software, into a surface like the window's own: the banner, both boards with a fleet
// and markers, the read-outs and a message; at 1x, 2x and 3x (the argument), each drawn from its own pictures. Timed
// on the clock, for two more threads draw a part of it.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <numeric>
#include <random>

#include "game/frmMain.h"
#include "quiet_services.h"
#include "support/cells.h"
#include "support/messages.h"
#include "support/recording_services.h"
#include "toolkit/sdl/painter.h"

// Each full redraw either decodes the large JPEGs again, straight into the surface, as the first
// frame does (they are let go after a whole frame until a partial one needs them), or, once
// partial frames have needed every picture, as in a game under way, draws them all from memory.
static void fullRedraws(benchmark::State& state, bool picturesInMemory) {
    const int scale = int(state.range(0));
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 762 * scale, 585 * scale, 32, SDL_PIXELFORMAT_XRGB8888);
    {
        RecordingServices services;
        frmMain window(services);
        window.load();
        // The longest message, wrapped over the most lines.
        std::string longest;
        for (const std::string& caption : everyShipMessage(window))
            if (caption.size() > longest.size()) longest = caption;
        window.cmdStartGame_Click();
        // A game in progress: markers on both boards and a message up.
        const auto targets = window.targetRows();
        for (int r = 0; r < 8; r += 2)
            for (std::int16_t c = 0; c < 8; c += 3) (*targets[r])(c).Picture = window.media().picture("miss_img");
        window.Row2_b(3).Picture = window.media().picture("hit_img");
        window.lblMessage.Caption = longest;
        window.lblMessage.Visible = true;
        window.img_qxlogo.Visible = false;
        sdl::Painter painter(surface, media::resource("label_font"), scale);
        painter.paint(window);  // decode every picture once, outside the timing
        if (picturesInMemory)
            // Every control hidden and shown again, each in a partial frame: what lies under it is
            // drawn in part, and kept.
            for (ui::Control* control : window.controls()) {
                if (!control->Visible) continue;
                control->Visible = false;
                painter.paintChanges(window);
                control->Visible = true;
                painter.paintChanges(window);
            }
        for (auto _ : state) {
            painter.paint(window);
            benchmark::DoNotOptimize(surface->pixels);
        }
    }
    SDL_FreeSurface(surface);
}

static void BM_FullRedraw(benchmark::State& state) { fullRedraws(state, true); }
static void BM_FullRedrawDecodingItsJpegs(benchmark::State& state) { fullRedraws(state, false); }
BENCHMARK(BM_FullRedraw)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_FullRedrawDecodingItsJpegs)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Writes a line of every 64 bytes of `elsewhere` (larger than the caches), so that what a program
// finds after sleeping a while is what the next timing finds: its own data and code out of the caches.
static void fillCachesWithOther(std::vector<unsigned char>& elsewhere, std::size_t salt) {
    for (std::size_t i = 0; i < elsewhere.size(); i += 64) elsewhere[i] = static_cast<unsigned char>(i + salt);
    benchmark::ClobberMemory();
}

// One tick of the read-outs as the idle program draws it: each read-out's next frame, found among
// the window's controls, at 1x. With the argument 1, the caches
// are first filled with other data outside the timing, as the idle program finds them after
// sleeping a quarter second.
static void BM_ReadoutTick(benchmark::State& state) {
    const bool coldCaches = state.range(0) != 0;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 762, 585, 32, SDL_PIXELFORMAT_XRGB8888);
    std::vector<unsigned char> elsewhere(16 << 20);
    {
        RecordingServices services;
        frmMain window(services);
        window.load();
        sdl::Painter painter(surface, media::resource("label_font"), 1);
        painter.paint(window);
        // Every frame of every read-out shown once, so that the ticks timed find their pictures ready.
        for (int i = 0; i < 10; ++i) {
            window.animation1Timer_Timer();
            window.animation2Timer_Timer();
            window.animation3Timer_Timer();
            painter.paintChanges(window);
        }
        const std::array<void (frmMain::*)(), 3> ticks = {
            &frmMain::animation1Timer_Timer, &frmMain::animation2Timer_Timer, &frmMain::animation3Timer_Timer};
        std::size_t next = 0;
        for (auto _ : state) {
            if (coldCaches) {
                state.PauseTiming();
                fillCachesWithOther(elsewhere, next);
                state.ResumeTiming();
            }
            (window.*ticks[next++ % ticks.size()])();
            benchmark::DoNotOptimize(painter.paintChanges(window));
        }
    }
    SDL_FreeSurface(surface);
}
// Cold ticks are counted out: each costs milliseconds of filling the caches.
BENCHMARK(BM_ReadoutTick)->ArgName("cold")->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadoutTick)->ArgName("cold")->Arg(1)->Iterations(3000)->Unit(benchmark::kMicrosecond);

// One shot's frame as a click draws it: a click on a target cell not fired at before, the
// computer's answer, and the partial frame of both, at 1x, with the font made ready, as the program
// has it after its first second. With the argument 1 the caches are first filled with other data outside the timing, as
// a click finds them after the program has idled. Besides the mean, it reports the median and the 90th percentile: most
// shots show no message, and the mean carries the few that do.
static void BM_ShotFrame(benchmark::State& state) {
    const bool coldCaches = state.range(0) != 0;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 762, 585, 32, SDL_PIXELFORMAT_XRGB8888);
    std::vector<unsigned char> elsewhere(16 << 20);
    std::vector<double> times;
    {
        QuietServices services;
        frmMain window(services);
        window.load();
        sdl::Painter painter(surface, media::resource("label_font"), 1);
        painter.paint(window);
        painter.prepareText();
        std::mt19937 random(7);
        std::array<int, 64> order;
        std::iota(order.begin(), order.end(), 0);
        std::size_t next = order.size();
        for (auto _ : state) {
            state.PauseTiming();
            if (window.gameOver || next == order.size()) {
                window.cmdStartGame_Click();
                painter.paintChanges(window);
                std::shuffle(order.begin(), order.end(), random);
                next = 0;
            }
            const auto [x, y] = targetCellMiddle(window, order[next] / 8, order[next] % 8);
            ++next;
            if (coldCaches) fillCachesWithOther(elsewhere, next);
            state.ResumeTiming();
            const auto start = std::chrono::steady_clock::now();
            window.click(x, y);
            benchmark::DoNotOptimize(painter.paintChanges(window));
            const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
            times.push_back(took.count());
        }
    }
    SDL_FreeSurface(surface);
    std::sort(times.begin(), times.end());
    state.counters["median_us"] = times[times.size() / 2];
    state.counters["p90_us"] = times[times.size() * 9 / 10];
}
BENCHMARK(BM_ShotFrame)->ArgName("cold")->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ShotFrame)->ArgName("cold")->Arg(1)->Iterations(2000)->Unit(benchmark::kMicrosecond);
