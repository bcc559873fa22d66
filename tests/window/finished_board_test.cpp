// Finished games and both kinds of message, drawn as the window shows them and measured there:
// the message text must stand out from what lies around its glyphs, and a hit must not be
// mistaken for a miss on either board. Each picture is also saved beside the build for review.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/frmMain.h"
#include "support/messages.h"
#include "support/recording_services.h"
#include "toolkit/sdl/painter.h"

namespace {

struct Rgb {
    int r = 0, g = 0, b = 0;
};

// Relative luminance of an sRGB colour, as the WCAG contrast ratio defines it.
double luminance(const Rgb& c) {
    auto linear = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}
double contrast(const Rgb& a, const Rgb& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
Rgb colourOf(ui::Colour c) { return {int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)}; }

class FinishedBoard : public ::testing::Test {
protected:
    void SetUp() override {
        surface = SDL_CreateRGBSurfaceWithFormat(0, frmMain::ClientWidth, frmMain::ClientHeight, 32,
                                                 SDL_PIXELFORMAT_XRGB8888);
        ASSERT_NE(surface, nullptr);
        painter = std::make_unique<sdl::Painter>(surface, media::resource("label_font"));
        window.load();
    }
    void TearDown() override {
        painter.reset();
        SDL_FreeSurface(surface);
    }
    void render(const std::string& png) {  // saved for review unless `png` is empty
        painter->paint(window);
        if (!png.empty()) IMG_SavePNG(surface, (std::string(NEBULARK_BINARY_DIR) + "/" + png).c_str());
    }
    Rgb pixel(int x, int y) const { return pixelOf(surface, x, y); }

    // Fires in a fixed scatter until the game ends. A won game: at every ship and a fifth of the
    // open water. A lost game: everywhere but at the first ship, which stays afloat.
    void playTo(bool win) {
        for (int step = 0; step < 64 * 7 && !window.gameOver; ++step) {
            const int cell = (step * 29) % 64, row = cell / 8, column = cell % 8;
            const std::int16_t code = window.kBoard[std::size_t(row)][std::size_t(column)][0];
            const bool open = code == kOpenWater, ship = code >= kFirstShipCode;
            if (!(win ? ship || (open && step % 5 == 0) : open || (ship && code != kFirstShipCode))) continue;
            window.Row_Click(std::int16_t(row), std::int16_t(column));
        }
    }

    // How the message text sits on a window drawn at `scale` into `shown`, beside the same window
    // drawn without it into `bare`: where the glyphs cover a pixel fully, the window must show the
    // text's own colour; every pixel that touches a glyph but lies outside all of them (the ring
    // just around the text) is measured for its contrast with that colour, and so is the glass
    // that the window shows there without the message. The glyphs' places come from the label
    // font itself, wrapped and centred in the label as the painter lays them.
    struct Surround {
        int solidPixels = 0, solidElsewhere = 0;
        std::vector<double> ratios, glass;  // one per pixel of the ring, lowest first
        static double percentile(const std::vector<double>& v, double p) {
            return v[std::size_t(p * double(v.size() - 1))];
        }
    };
    Surround measureLabel(const SDL_Surface* shown, const SDL_Surface* bare, int scale) const {
        const ui::Label& label = window.lblMessage;
        const Rgb text = colourOf(label.ForeColor);
        const auto fontBytes = media::resource("label_font");
        TTF_Font* font = TTF_OpenFontRW(SDL_RWFromConstMem(fontBytes.data(), int(fontBytes.size())), 1, 13 * scale);
        TTF_SetFontWrappedAlign(font, TTF_WRAPPED_ALIGN_CENTER);
        SDL_Surface* glyphs = TTF_RenderUTF8_Blended_Wrapped(font, label.Caption.value().c_str(), {255, 255, 255, 255},
                                                             Uint32(label.width * scale));
        TTF_CloseFont(font);
        const int left = label.left * scale + (label.width * scale - glyphs->w) / 2, top = label.top * scale;
        auto coverage = [&](int x, int y) {  // of the glyphs at a window pixel, 0 to 255
            x -= left, y -= top;
            if (x < 0 || y < 0 || x >= glyphs->w || y >= glyphs->h) return 0;
            return int(static_cast<const Uint32*>(glyphs->pixels)[y * glyphs->pitch / 4 + x] >> 24);
        };
        Surround s;
        for (int y = top - 2; y < top + glyphs->h + 2; ++y)
            for (int x = left - 2; x < left + glyphs->w + 2; ++x) {
                const Rgb p = pixelOf(shown, x, y);
                if (coverage(x, y) == 255) {
                    ++s.solidPixels;
                    s.solidElsewhere += std::abs(p.r - text.r) + std::abs(p.g - text.g) + std::abs(p.b - text.b) > 6;
                    continue;
                }
                if (coverage(x, y) > 0) continue;  // the glyph's own antialiased rim
                bool touches = false;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) touches |= coverage(x + dx, y + dy) >= 128;
                if (!touches) continue;
                s.ratios.push_back(contrast(text, p));
                s.glass.push_back(contrast(text, pixelOf(bare, x, y)));
            }
        SDL_FreeSurface(glyphs);
        std::sort(s.ratios.begin(), s.ratios.end());
        std::sort(s.glass.begin(), s.glass.end());
        return s;
    }
    static Rgb pixelOf(const SDL_Surface* surface, int x, int y) {
        const Uint32 p = static_cast<const Uint32*>(surface->pixels)[y * surface->pitch / 4 + x];
        return {int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF)};
    }

    RecordingServices services;
    frmMain window{services};
    SDL_Surface* surface = nullptr;
    std::unique_ptr<sdl::Painter> painter;
};

TEST_F(FinishedBoard, WonAndLostGamesAreDrawnForReview) {
    playTo(true);
    ASSERT_TRUE(window.gameOver);
    EXPECT_EQ(window.img_messagearea.Picture, window.media().picture("img_win"));
    render("finished_won.png");
    window.cmdStartGame_Click();
    playTo(false);
    ASSERT_TRUE(window.gameOver);
    EXPECT_EQ(window.img_messagearea.Picture, window.media().picture("img_lose"));
    render("finished_lost.png");
}

// A hit and a miss must tell apart at a glance on either backdrop: the hit's fireball covers far
// more of its cell and burns far brighter than the miss's dark blue starburst. Measured as the
// window shows them, every cell of both boards alternately hit and missed, against the same boards
// empty.
TEST_F(FinishedBoard, HitsAndMissesTellApartOnBothBoards) {
    std::vector<ui::Image*> cells;
    for (auto rows : {window.targetRows(), window.humanRows()})
        for (CellRow* row : rows)
            for (auto& cell : *row) cells.push_back(cell.get());
    for (ui::Image* cell : cells) cell->Picture = nullptr;
    render("");
    SDL_Surface* empty = SDL_DuplicateSurface(surface);
    for (std::size_t i = 0; i < cells.size(); ++i)
        cells[i]->Picture = window.media().picture((i + i / 8) % 2 ? "miss_img" : "hit_img");
    render("markers_both_boards.png");

    struct Marker {
        int pixels = 0;
        double luminance = 0;  // mean over the pixels the marker changed
    };
    auto measure = [&](const ui::Image& cell) {
        Marker m;
        for (int y = cell.top; y < cell.top + cell.Picture->height; ++y)
            for (int x = cell.left; x < cell.left + cell.Picture->width; ++x) {
                const Uint32 was = static_cast<const Uint32*>(empty->pixels)[y * empty->pitch / 4 + x];
                const Rgb before{int((was >> 16) & 0xFF), int((was >> 8) & 0xFF), int(was & 0xFF)}, now = pixel(x, y);
                if (std::abs(now.r - before.r) + std::abs(now.g - before.g) + std::abs(now.b - before.b) < 60) continue;
                ++m.pixels;
                m.luminance += luminance(now);
            }
        if (m.pixels) m.luminance /= m.pixels;
        return m;
    };
    for (const bool human : {false, true}) {
        Marker smallestHit{9999, 9}, largestMiss;
        for (std::size_t i = human ? 64 : 0; i < (human ? 128u : 64u); ++i) {
            const Marker m = measure(*cells[i]);
            if (cells[i]->Picture == window.media().picture("hit_img"))
                smallestHit = {std::min(smallestHit.pixels, m.pixels), std::min(smallestHit.luminance, m.luminance)};
            else
                largestMiss = {std::max(largestMiss.pixels, m.pixels), std::max(largestMiss.luminance, m.luminance)};
        }
        std::printf(
            "%s board: hits cover at least %d pixels at a luminance of at least %.3f; misses at most %d at %.3f\n",
            human ? "human's" : "target", smallestHit.pixels, smallestHit.luminance, largestMiss.pixels,
            largestMiss.luminance);
        EXPECT_GE(smallestHit.pixels, 2 * largestMiss.pixels) << (human ? "human's board" : "target board");
        EXPECT_GE(smallestHit.luminance, 4 * largestMiss.luminance) << (human ? "human's board" : "target board");
    }
    SDL_FreeSurface(empty);
}

// The red grid lies over the figures that run down the right edge of the human's backdrop: its
// lines must fall between their rows, never through one, so just above and below each line the
// strip of figures shows only the dark sky.
TEST_F(FinishedBoard, GridLinesFallBetweenTheRowsOfFigures) {
    for (CellRow* row : window.humanRows())
        for (auto& cell : *row) cell->Picture = nullptr;
    render("");
    const ui::Image& backdrop = window.img_k_back;
    const int left = backdrop.left + 325, right = backdrop.left + 359;  // the figures' strip
    auto isLine = [&](int y) {
        for (int x = left; x < right; ++x)
            if (const Rgb p = pixel(x, y); p.r != 255 || p.g != 0 || p.b != 0) return false;
        return true;
    };
    // The figures are cyan and blue: green well above red, which neither the violet gas nor the
    // white stars show.
    auto figurePixels = [&](int y) {
        int count = 0;
        for (int x = left; x < right; ++x) count += pixel(x, y).g - pixel(x, y).r > 25;
        return count;
    };
    int lines = 0, busiest = 0;
    for (int y = backdrop.top + 12; y < backdrop.top + 348; ++y) busiest = std::max(busiest, figurePixels(y));
    EXPECT_GE(busiest, 8) << "the strip shows figures";
    for (int y = backdrop.top + 8; y < backdrop.top + 350; ++y) {
        if (!isLine(y) || isLine(y - 1)) continue;
        ++lines;
        for (const int beside : {y - 1, y + 2})
            EXPECT_EQ(figurePixels(beside), 0) << "a row of figures is cut by the line at y " << y;
    }
    EXPECT_EQ(lines, 7) << "the red grid's inner lines across the backdrop";
}

// Yellow on the dark glass reads well by itself; red cannot reach 4.5:1 against any dark colour
// (3.2:1 against black), so what is drawn around each glyph decides, the same at every scale. The
// message area of the first kill and the first loss is saved at each scale, pixel for pixel, for
// review.
TEST_F(FinishedBoard, EveryMessageStandsOutFromAroundItsGlyphsAtEveryScale) {
    const std::vector<std::string> captions = everyShipMessage(window);
    window.cmdStartGame_Click();
    for (const int scale : {1, 2, 3}) {
        SDL_Surface* shown = SDL_CreateRGBSurfaceWithFormat(
            0, frmMain::ClientWidth * scale, frmMain::ClientHeight * scale, 32, SDL_PIXELFORMAT_XRGB8888);
        ASSERT_NE(shown, nullptr);
        sdl::Painter scaled(shown, media::resource("label_font"), scale);
        window.lblMessage.Visible = false;
        window.img_qxlogo.Visible = false;
        scaled.paint(window);
        SDL_Surface* bare = SDL_DuplicateSurface(shown);
        for (std::size_t i = 0; i < captions.size(); ++i) {
            const bool kill = i < 6;  // the human's kills first, then the computer's
            SCOPED_TRACE(captions[i] + " at " + std::to_string(scale) + "x");
            window.lblMessage.Caption = captions[i];
            window.lblMessage.ForeColor = kill ? kKillMessageColour : kLossMessageColour;
            window.lblMessage.Visible = true;
            scaled.paint(window);
            if (i == 0 || i == 6) {
                const ui::Image& area = window.img_messagearea;
                SDL_Rect crop{area.left * scale, area.top * scale, area.Picture->width * scale,
                              area.Picture->height * scale};
                SDL_Surface* part = SDL_CreateRGBSurfaceWithFormat(0, crop.w, crop.h, 32, SDL_PIXELFORMAT_XRGB8888);
                SDL_BlitSurface(shown, &crop, part, nullptr);
                const std::string png =
                    std::string(kill ? "message_kill_" : "message_loss_") + std::to_string(scale) + "x.png";
                IMG_SavePNG(part, (std::string(NEBULARK_BINARY_DIR) + "/" + png).c_str());
                SDL_FreeSurface(part);
            }
            const Surround s = measureLabel(shown, bare, scale);
            ASSERT_GT(s.ratios.size(), 100u * std::size_t(scale));
            if (i == 0 || i == 6)
                std::printf(
                    "%s message at %dx: contrast with the ring around the glyphs lowest %.2f, 5th percentile %.2f, "
                    "median %.2f; with the glass there lowest %.2f, median %.2f\n",
                    kill ? "kill" : "loss", scale, s.ratios.front(), Surround::percentile(s.ratios, 0.05),
                    Surround::percentile(s.ratios, 0.5), s.glass.front(), Surround::percentile(s.glass, 0.5));
            EXPECT_GT(s.solidPixels, 150 * scale * scale);
            EXPECT_EQ(s.solidElsewhere, 0) << "fully covered glyph pixels are not the text's colour";
            EXPECT_GE(s.ratios.front(), 4.5);
        }
        SDL_FreeSurface(bare);
        SDL_FreeSurface(shown);
    }
}

}  // namespace
