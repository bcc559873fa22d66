// One full redraw of the window in software, into a surface like the window's own: the banner, both boards with a fleet
// and markers, the read-outs and a message; at 1x, 2x and 3x (the argument), each drawn from its own pictures. Timed
// on the clock, for two more threads draw a part of it.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include "game/frmMain.h"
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
