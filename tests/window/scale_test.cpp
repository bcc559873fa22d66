// The window at 2x and 3x: drawn with every control where the 1x layout puts it, times the scale,
// and clicks at the window's physical pixels reaching the control under the same logical pixel.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "game/frmMain.h"
#include "support/messages.h"
#include "support/pushed_events.h"
#include "support/recording_services.h"
#include "support/reference_frame.h"
#include "support/scaled_window.h"
#include "toolkit/scale_choice.h"
#include "toolkit/sdl/app.h"
#include "toolkit/sdl/painter.h"

namespace {

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Rgb& c) { return out << c.r << "," << c.g << "," << c.b; }

constexpr Rgb BlueGrid{0, 124, 187}, RedGrid{255, 0, 0};

class ScaledRendering : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        scale = GetParam();
        surface = SDL_CreateRGBSurfaceWithFormat(0, 762 * scale, 585 * scale, 32, SDL_PIXELFORMAT_XRGB8888);
        ASSERT_NE(surface, nullptr);
        painter = std::make_unique<sdl::Painter>(surface, media::resource("label_font"), scale);
        window.load();
    }
    void TearDown() override {
        painter.reset();
        if (surface) SDL_FreeSurface(surface);
    }
    void render(const std::string& png) {
        painter->paint(window);
        IMG_SavePNG(surface,
                    (std::string(NEBULARK_BINARY_DIR) + "/" + png + "_" + std::to_string(scale) + "x.png").c_str());
    }
    Rgb pixel(int x, int y) const {
        Uint8 r, g, b;
        SDL_GetRGB(static_cast<const Uint32*>(surface->pixels)[y * surface->pitch / 4 + x], surface->format, &r, &g,
                   &b);
        return {r, g, b};
    }
    // Every physical pixel of the logical pixel (x, y).
    void expectLogicalPixel(int x, int y, Rgb colour) const {
        for (int dy = 0; dy < scale; ++dy)
            for (int dx = 0; dx < scale; ++dx)
                EXPECT_EQ(pixel(x * scale + dx, y * scale + dy), colour) << "logical " << x << "," << y;
    }
    int scale = 1;
    RecordingServices services;
    frmMain window{services};
    SDL_Surface* surface = nullptr;
    std::unique_ptr<sdl::Painter> painter;
};

TEST_P(ScaledRendering, GridLinesLieWhereTheLayoutPutsThemTimesTheScale) {
    for (CellRow* row : window.humanRows())
        for (auto& cell : *row) cell->Picture = nullptr;
    window.Row2_b(0).Picture = window.media().picture("imgfed2_1");
    window.Row2_b(1).Picture = window.media().picture("imgfed2_2");
    render("rendered_window");
    // The blue line between the empty target cells (2, 0) and (2, 1), two logical pixels wide,
    // with the backdrop on either side of it.
    expectLogicalPixel(57, 310, BlueGrid);
    expectLogicalPixel(58, 310, BlueGrid);
    EXPECT_NE(pixel(57 * scale - 1, 310 * scale), BlueGrid);
    EXPECT_NE(pixel(59 * scale, 310 * scale), BlueGrid);
    // The red line across the ship at the seam of its two cells.
    expectLogicalPixel(430, 270, RedGrid);
    expectLogicalPixel(431, 270, RedGrid);
    EXPECT_NE(pixel(432 * scale, 270 * scale), RedGrid);
}

// The whole frame at each scale is the pictures drawn at that scale, laid at their places times it.
TEST_P(ScaledRendering, EveryPixelIsThePicturesAtTheirPlacesTimesTheScale) {
    window.Row1(0).Picture = window.media().picture("miss_img");
    window.Row4(1).Picture = window.media().picture("img_debris2");
    render("rendered_whole");
    const std::vector<SDL_Color> reference = composeReference(window, surface->w, surface->h, scale);
    int differing = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < surface->h; ++y)
        for (int x = 0; x < surface->w; ++x) {
            const SDL_Color want = reference[std::size_t(y) * surface->w + x];
            if (pixel(x, y) != Rgb{want.r, want.g, want.b} && differing++ == 0) firstX = x, firstY = y;
        }
    EXPECT_EQ(differing, 0) << "of " << surface->w * surface->h << " pixels; the first at (" << firstX << ", " << firstY
                            << ")";
}

TEST_P(ScaledRendering, MessageTextIsScaledAndWrappedWithinTheLabel) {
    window.lblMessage.Caption = "YOU JUST DESTROYED A TURVASH BATTLECRUISER!";
    window.lblMessage.ForeColor = 0x0000FFFF;
    window.lblMessage.Visible = true;
    window.img_qxlogo.Visible = false;
    render("rendered_message");
    auto yellow = [&](int x, int y) {
        const Rgb c = pixel(x, y);
        return c.r > 200 && c.g > 200 && c.b < 80;
    };
    int inside = 0, outside = 0, lowestRow = 0;
    const auto& label = window.lblMessage;
    for (int y = label.top * scale; y < (label.top + label.height) * scale; ++y)
        for (int x = label.left * scale; x < (label.left + label.width) * scale; ++x)
            if (yellow(x, y)) ++inside, lowestRow = y;
    for (int y = label.top * scale; y < (label.top + label.height) * scale; ++y)
        for (int x : {label.left * scale - 2, label.left * scale - 1, (label.left + label.width) * scale,
                      (label.left + label.width) * scale + 1})
            outside += yellow(x, y);
    // Text of 13 px times the scale covers about scale squared times the pixels, in the same lines.
    EXPECT_GT(inside, 150 * scale * scale);
    EXPECT_EQ(outside, 0);
    EXPECT_GT(lowestRow, (label.top + 30) * scale) << "three lines of text, as at 1x";
}

// Drawing only what changed must leave exactly the picture a full redraw gives, at every scale.
TEST_P(ScaledRendering, PartialRedrawMatchesAFullRedraw) {
    SDL_Surface* full = SDL_CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32, SDL_PIXELFORMAT_XRGB8888);
    {
        sdl::Painter fullPainter(full, media::resource("label_font"), scale);
        painter->paint(window);
        const std::vector<std::function<void()>> changes = {
            [&] { window.Row3(4).Picture = window.media().picture("miss_img"); },
            [&] { window.Row4(1).Picture = window.media().picture("img_debris2"); },
            [&] {
                window.lblMessage.Caption = "YOUR FRIGATE WAS DESTROYED!";
                window.lblMessage.ForeColor = 0x000000C0;
                window.lblMessage.Visible = true;
                window.img_qxlogo.Visible = false;
            },
            [&] { window.AniDisplayed2.Picture = window.media().frame("animation2", 3).Picture; },
            [&] {
                for (CellRow* row : window.humanRows())
                    for (auto& cell : *row)
                        if (cell->Picture) {
                            cell->Picture = nullptr;  // a ship section under the red grid goes
                            return;
                        }
            },
            [&] {
                window.lblMessage.Visible = false;
                window.img_qxlogo.Visible = false;
                window.img_messagearea.Picture = window.media().picture("img_lose");
            },
            [&] { window.cmdStartGame_Click(); },
        };
        for (std::size_t step = 0; step < changes.size(); ++step) {
            changes[step]();
            const auto areas = painter->paintChanges(window);
            EXPECT_FALSE(areas.empty()) << "step " << step;
            for (const SDL_Rect& inner : areas)
                for (const SDL_Rect& outer : areas) {
                    SDL_Rect common;
                    EXPECT_TRUE(&inner == &outer || !SDL_IntersectRect(&inner, &outer, &common) ||
                                !SDL_RectEquals(&common, &inner))
                        << "no place is drawn and sent twice, within another, step " << step;
                }
            for (const SDL_Rect& area : areas)
                EXPECT_EQ(area.x % scale + area.y % scale + area.w % scale + area.h % scale, 0)
                    << "areas are whole logical pixels, step " << step;
            fullPainter.paint(window);
            ASSERT_EQ(std::memcmp(surface->pixels, full->pixels, std::size_t(full->h) * full->pitch), 0)
                << "step " << step;
        }
        EXPECT_TRUE(painter->paintChanges(window).empty()) << "nothing changed, nothing to draw";
    }
    SDL_FreeSurface(full);
}

INSTANTIATE_TEST_SUITE_P(Scales, ScaledRendering, ::testing::Values(1, 2, 3),
                         [](const auto& info) { return std::to_string(info.param) + "x"; });

// Each picture is carried drawn at every scale, at that many times its size, so no scale shows
// an enlarged 1x picture.
TEST(ScaledPictures, EveryPictureIsDrawnAtEachScaleAtThatSize) {
    for (const auto& spec : media::resourceSpecs()) {
        // The icon's PNG sizes are larger sizes of their own, carried once.
        if (!media::isPicture(spec)) continue;
        const ui::Bitmap& bitmap = *media::sharedPicture(spec.name);
        for (int scale = 1; scale <= ui::MaxScale; ++scale) {
            const auto bytes = bitmap.encodedAt(scale);
            ASSERT_FALSE(bytes.empty()) << spec.name << " at " << scale << "x";
            SDL_Surface* decoded = IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1);
            ASSERT_NE(decoded, nullptr) << spec.name << " at " << scale << "x";
            EXPECT_EQ(decoded->w, spec.width * scale) << spec.name;
            EXPECT_EQ(decoded->h, spec.height * scale) << spec.name;
            SDL_FreeSurface(decoded);
        }
    }
}

using ScaledClicks = ScaledWindow;

TEST_P(ScaledClicks, EveryPhysicalPixelOfATargetCellsCornersReachesThatCell) {
    sdl::App& app = *this->app;
    frmMain& window = *this->window;
    int w = 0, h = 0;
    SDL_GetWindowSize(app.window(), &w, &h);
    EXPECT_EQ(w, 762 * scale);
    EXPECT_EQ(h, 585 * scale);

    // Each target cell records its own clicks in place of firing.
    const ui::Control* clicked = nullptr;
    for (CellRow* row : window.targetRows())
        for (auto& cell : *row) cell->onClick = [&clicked, c = cell.get()] { clicked = c; };
    auto clickAt = [&](int x, int y) {
        clicked = nullptr;
        pushButton(app.window(), SDL_MOUSEBUTTONDOWN, x, y);
        pushButton(app.window(), SDL_MOUSEBUTTONUP, x, y);
        app.pump();
        return clicked;
    };
    for (CellRow* row : window.targetRows())
        for (auto& cell : *row) {
            const int left = cell->left, top = cell->top, right = left + cell->width - 1,
                      bottom = top + cell->height - 1;
            for (const auto& [x, y] : {std::pair{left, top}, {right, top}, {left, bottom}, {right, bottom}})
                for (const int d : {0, scale - 1}) {
                    EXPECT_EQ(clickAt(x * scale + d, y * scale + d), cell.get())
                        << cell->name << "(" << cell->Index << ") at logical " << x << "," << y << " +" << d;
                }
            // Just outside its left edge lies the gap or the neighbour, never this cell.
            EXPECT_NE(clickAt(left * scale - 1, top * scale), cell.get()) << cell->name << "(" << cell->Index << ")";
        }
}

INSTANTIATE_TEST_SUITE_P(Scales, ScaledClicks, ::testing::Values(2, 3),
                         [](const auto& info) { return std::to_string(info.param) + "x"; });

}  // namespace
