// Finds the game's window in a screenshot of a whole desktop and compares its client area, pixel
// for pixel, with the window composed from the catalogue's pictures at the scale. What the game
// deals at random, and the read-outs' frames, are read from the screenshot first: each of the
// player's cells is given the one of its possible pictures (nothing, a ship section, a marker)
// that matches the screenshot best, and each read-out its best frame; then the whole window must
// match exactly. With ROW COL the target cell there (row and column from 0) must show a marker:
// the shot that a click there fired.
//
// Usage: frame_match SCREENSHOT.png SCALE [ROW COL]
// Prints "window X Y" (where the client area starts in the screenshot) and "differing N"; status 0
// when N is 0, 1 when it is not, 2 when no window is found or the arguments are wrong.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/frmMain.h"
#include "support/recording_services.h"
#include "support/reference_frame.h"

namespace {

struct Shot {
    SDL_Surface* rgb = nullptr;  // RGB24
    SDL_Color at(int x, int y) const {
        const auto* p = static_cast<const Uint8*>(rgb->pixels) + y * rgb->pitch + x * 3;
        return {p[0], p[1], p[2], 255};
    }
};

bool same(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

// A control whose picture the screenshot decides, and the pictures it may show.
struct Unknown {
    ui::Image* control;
    std::vector<ui::PictureRef> candidates;
};

void addOnce(std::vector<ui::PictureRef>& pictures, const ui::PictureRef& picture) {
    for (const ui::PictureRef& p : pictures)
        if (p.get() == picture.get()) return;
    pictures.push_back(picture);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 5) {
        std::fprintf(stderr, "usage: frame_match SCREENSHOT.png SCALE [ROW COL]\n");
        return 2;
    }
    const int scale = std::atoi(argv[2]);
    SDL_Surface* loaded = IMG_Load(argv[1]);
    if (!loaded || scale < 1 || scale > 3) {
        std::fprintf(stderr, "frame_match: cannot read %s at scale %s\n", argv[1], argv[2]);
        return 2;
    }
    Shot shot{SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0)};
    SDL_FreeSurface(loaded);

    RecordingServices services;
    frmMain window(services);
    window.load();
    const int width = frmMain::ClientWidth * scale, height = frmMain::ClientHeight * scale;
    ReferenceComposer composer(scale);

    // The title strip of the banner, above every other control: the same in every game.
    const SDL_Rect strip{6 * scale, 6 * scale, 750 * scale, 60 * scale};
    const std::vector<SDL_Color> stripPixels = composer.compose(window, strip);
    struct Sample {
        int x, y;
        SDL_Color colour;
    };
    std::vector<Sample> samples;
    for (int y = 0; y < strip.h; y += 7)
        for (int x = (y * 13) % 29; x < strip.w; x += 29)
            samples.push_back({strip.x + x, strip.y + y, stripPixels[std::size_t(y) * strip.w + x]});
    int originX = -1, originY = -1;
    for (int oy = 0; oy + height <= shot.rgb->h && originX < 0; ++oy)
        for (int ox = 0; ox + width <= shot.rgb->w; ++ox) {
            bool all = true;
            for (const Sample& s : samples)
                if (!same(shot.at(ox + s.x, oy + s.y), s.colour)) {
                    all = false;
                    break;
                }
            if (all) {
                originX = ox, originY = oy;
                break;
            }
        }
    if (originX < 0) {
        std::fprintf(stderr, "frame_match: no window of the game at scale %d in %s\n", scale, argv[1]);
        return 2;
    }
    std::printf("window %d %d\n", originX, originY);

    std::vector<ui::PictureRef> cellPictures{nullptr};
    for (const auto& ship : window.fedSprites)
        for (const auto* section : ship)
            if (section && section->Picture) addOnce(cellPictures, section->Picture);
    const ui::PictureRef miss = window.media().picture("miss_img"), hit = window.media().picture("hit_img");
    addOnce(cellPictures, miss);
    addOnce(cellPictures, hit);
    std::vector<Unknown> unknowns;
    for (CellRow* row : window.humanRows())
        for (auto& cell : *row) unknowns.push_back({cell.get(), cellPictures});
    for (const auto& [readout, frames] : {std::pair{&window.AniDisplayed1, "animation1"},
                                          {&window.AniDisplayed2, "animation2"},
                                          {&window.AniDisplayed3, "animation3"}}) {
        Unknown u{readout, {}};
        for (int i = 0; i < window.media().frameCount(frames); ++i)
            u.candidates.push_back(window.media().frame(frames, std::int16_t(i)).Picture);
        unknowns.push_back(u);
    }
    if (argc == 5) {
        CellRow* row = window.targetRows().at(std::size_t(std::atoi(argv[3])));
        unknowns.push_back({&(*row)(std::int16_t(std::atoi(argv[4]))), {miss, hit}});
    }

    // How many pixels of the area differ from the screenshot.
    auto differing = [&](const SDL_Rect& area) {
        const std::vector<SDL_Color> composed = composer.compose(window, area);
        int count = 0;
        for (int y = 0; y < area.h; ++y)
            for (int x = 0; x < area.w; ++x)
                count +=
                    !same(composed[std::size_t(y) * area.w + x], shot.at(originX + area.x + x, originY + area.y + y));
        return count;
    };
    // Neighbouring cells overlap by a few pixels, so a second round settles what the first guessed.
    const SDL_Rect whole{0, 0, width, height};
    for (int round = 0; round < 2; ++round)
        for (Unknown& u : unknowns) {
            const SDL_Rect place{u.control->left * scale, u.control->top * scale, u.control->width * scale,
                                 u.control->height * scale};
            SDL_Rect area;
            if (!SDL_IntersectRect(&place, &whole, &area)) continue;
            int fewest = -1;
            ui::PictureRef best;
            for (const ui::PictureRef& candidate : u.candidates) {
                u.control->Picture = candidate;
                const int off = differing(area);
                if (fewest < 0 || off < fewest) fewest = off, best = candidate;
            }
            u.control->Picture = best;
        }
    const int off = differing(whole);
    std::printf("differing %d\n", off);
    SDL_FreeSurface(shot.rgb);
    return off == 0 ? 0 : 1;
}
