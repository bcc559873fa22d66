// What the browser test needs to know of the game it plays, from the game's own code run here with
// the clock of the time of day held where the page's is held:
//   page_frame layout TIME        the controls it clicks and the computer's fleet, one a line:
//                                 "control NAME LEFT TOP WIDTH HEIGHT", "cell ROW COLUMN LEFT TOP
//                                 WIDTH HEIGHT" (the target board's) and "ship CODE ROW COLUMN"
//   page_frame compare TIME FILE  compares the canvas read from the page (FILE: width and height as
//                                 two 32-bit little-endian words, then RGBA rows) with the first
//                                 frame composed from the built-in pictures at the canvas's scale;
//                                 each read-out may show any frame of its animation.
// TIME is the time of day in nanoseconds.
#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/frmMain.h"
#include "support/recording_services.h"
#include "web/composed_frame.h"

namespace {

struct Loaded {
    RecordingServices services;
    frmMain window{services};
    explicit Loaded(std::uint64_t time) {
        services.timeOfDayReading = time;
        window.load();
    }
};

void printLayout(frmMain& window) {
    for (const ui::Control* c : window.controls())
        if (c->Index < 0)
            std::printf("control %s %d %d %d %d\n", c->name.c_str(), c->left.value(), c->top.value(), c->width,
                        c->height);
    const auto rows = window.targetRows();
    for (std::size_t row = 0; row < rows.size(); ++row)
        for (std::int16_t column = 0; column < 8; ++column) {
            const ui::Image& cell = (*rows[row])(column);
            std::printf("cell %zu %d %d %d %d %d\n", row, column, cell.left.value(), cell.top.value(), cell.width,
                        cell.height);
        }
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 8; ++column)
            if (const std::int16_t code = window.kBoard[row][column][0]; code >= kFirstShipCode)
                std::printf("ship %d %d %d\n", code, row, column);
}

bool same(const SDL_Color& a, const std::uint8_t* rgba) { return a.r == rgba[0] && a.g == rgba[1] && a.b == rgba[2]; }

int compare(frmMain& window, const std::vector<std::uint8_t>& file) {
    if (file.size() < 8) return std::fprintf(stderr, "page_frame: the canvas file is short\n"), 2;
    const auto word = [&](std::size_t at) {
        return int(file[at] | file[at + 1] << 8 | file[at + 2] << 16 | std::uint32_t(file[at + 3]) << 24);
    };
    const int width = word(0), height = word(4), scale = width / frmMain::ClientWidth;
    if (scale < 1 || width != frmMain::ClientWidth * scale || height != frmMain::ClientHeight * scale ||
        file.size() != 8 + std::size_t(width) * height * 4)
        return std::fprintf(stderr, "page_frame: a canvas of %d x %d is no window's\n", width, height), 2;
    const std::uint8_t* canvas = file.data() + 8;
    std::string problems;
    const std::vector<SDL_Color> frame = composeFrame(window, width, height, scale, problems);
    // The read-outs move on while the page is read: each is checked against every frame it shows.
    struct Readout {
        ui::Image* display;
        const char* array;
    };
    const Readout readouts[] = {{&window.AniDisplayed1, "animation1"},
                                {&window.AniDisplayed2, "animation2"},
                                {&window.AniDisplayed3, "animation3"}};
    const auto inside = [&](const ui::Control& c, int x, int y) {
        return x >= c.left * scale && x < (c.left + c.width) * scale && y >= c.top * scale &&
               y < (c.top + c.height) * scale;
    };
    long differing = 0;
    int firstX = -1, firstY = -1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            bool readout = false;
            for (const Readout& r : readouts) readout = readout || inside(*r.display, x, y);
            const std::size_t at = std::size_t(y) * width + x;
            if (!readout && !same(frame[at], canvas + at * 4) && differing++ == 0) firstX = x, firstY = y;
        }
    for (const Readout& r : readouts) {
        const ui::PictureRef shown = r.display->Picture;
        bool matched = false;
        for (int k = 0; k < window.media().frameCount(r.array) && !matched; ++k) {
            r.display->Picture = window.media().frame(r.array, std::int16_t(k)).Picture;
            const std::vector<SDL_Color> withFrame = composeFrame(window, width, height, scale, problems);
            matched = true;
            for (int y = r.display->top * scale; y < (r.display->top + r.display->height) * scale && matched; ++y)
                for (int x = r.display->left * scale; x < (r.display->left + r.display->width) * scale; ++x) {
                    const std::size_t at = std::size_t(y) * width + x;
                    if (!same(withFrame[at], canvas + at * 4)) {
                        matched = false;
                        break;
                    }
                }
        }
        r.display->Picture = shown;
        if (!matched) std::printf("%s shows none of its frames\n", r.display->name.c_str());
        differing += !matched;
    }
    if (!problems.empty()) std::printf("%s\n", problems.c_str());
    if (differing == 0 && problems.empty()) {
        std::printf("the canvas is the first frame at %dx\n", scale);
        return 0;
    }
    std::printf("%ld pixels differ from the first frame at %dx; the first at (%d, %d)\n", differing, scale, firstX,
                firstY);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 2 ? argv[1] : "";
    if (!(mode == "layout" && argc == 3) && !(mode == "compare" && argc == 4)) {
        std::fprintf(stderr, "usage: page_frame layout TIME | page_frame compare TIME CANVAS_FILE\n");
        return 2;
    }
    Loaded loaded(std::stoull(argv[2]));
    if (mode == "layout") {
        printLayout(loaded.window);
        return 0;
    }
    std::ifstream in(argv[3], std::ios::binary);
    const std::vector<std::uint8_t> file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return compare(loaded.window, file);
}
