// The SDL back end: the real window under a display, and the whole window drawn into a surface,
// checked at pixels only a right layout gives.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>

#include "game/frmMain.h"
#include "support/messages.h"
#include "support/recording_services.h"
#include "toolkit/sdl/app.h"
#include "toolkit/sdl/painter.h"

namespace {

bool haveDisplay() { return std::getenv("DISPLAY") != nullptr; }

TEST(RealWindow, HasItsCaptionSizeAndFixedFrame) {
    if (!haveDisplay()) GTEST_SKIP() << "needs a display (./test.sh runs this under xvfb-run)";
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    sdl::App app(frmMain::ClientWidth, frmMain::ClientHeight);
    EXPECT_TRUE(SDL_GetWindowFlags(app.window()) & SDL_WINDOW_HIDDEN)
        << "the window is shown only once the first game is dealt";
    frmMain window(app);
    app.start(window);
    EXPECT_STREQ(SDL_GetWindowTitle(app.window()), "Nebulark");
    int w = 0, h = 0;
    SDL_GetWindowSize(app.window(), &w, &h);
    EXPECT_EQ(w, 762);
    EXPECT_EQ(h, 585);
    const Uint32 flags = SDL_GetWindowFlags(app.window());
    EXPECT_FALSE(flags & SDL_WINDOW_RESIZABLE);
    EXPECT_FALSE(flags & SDL_WINDOW_OPENGL) << "the window draws into its own surface, without GL";
    ASSERT_NE(app.surface(), nullptr);
    EXPECT_EQ(app.surface()->w, 762);
}

class RenderedWindow : public ::testing::Test {
protected:
    void SetUp() override {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 762, 585, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface, nullptr);
        painter = std::make_unique<sdl::Painter>(surface, media::resource("label_font"));
        window.load();
    }
    void TearDown() override {
        painter.reset();
        if (surface) SDL_FreeSurface(surface);
    }
    void render(const char* png = nullptr) {
        painter->paint(window);
        if (png) IMG_SavePNG(surface, (std::string(NEBULARK_BINARY_DIR) + "/" + png).c_str());
    }
    SDL_Color pixel(int x, int y) const {
        SDL_Color c;
        const auto* p = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4;
        c.r = p[0], c.g = p[1], c.b = p[2], c.a = p[3];
        return c;
    }
    RecordingServices services;
    frmMain window{services};
    SDL_Surface* surface = nullptr;
    std::unique_ptr<sdl::Painter> painter;
};

#define EXPECT_RGB(colour, R, G, B)                                                                                 \
    EXPECT_TRUE(colour.r == (R) && colour.g == (G) && colour.b == (B))                                              \
        << "got " << int(colour.r) << "," << int(colour.g) << "," << int(colour.b) << " want " << (R) << "," << (G) \
        << "," << (B)

TEST_F(RenderedWindow, GridsLieUnderTheTargetCellsAndOverTheHumansShips) {
    // Put a ship section of the human's fleet where the red grid's second line crosses it.
    for (CellRow* row : window.humanRows())
        for (auto& cell : *row) cell->Picture = nullptr;
    window.Row2_b(0).Picture = window.media().picture("imgfed2_1");
    window.Row2_b(1).Picture = window.media().picture("imgfed2_2");
    render("rendered_window.png");

    // Blue line between target cells (2, 0) and (2, 1), which are empty.
    EXPECT_RGB(pixel(57, 310), 0, 124, 187);
    EXPECT_RGB(pixel(58, 310), 0, 124, 187);
    // Pure red line across the ship at the seam of its two cells, x = 383 + 47.
    EXPECT_RGB(pixel(430, 270), 255, 0, 0);
    EXPECT_RGB(pixel(431, 270), 255, 0, 0);
}

TEST_F(RenderedWindow, MessageLabelShowsInItsColour) {
    window.lblMessage.Caption = "YOU JUST DESTROYED A TURVASH BATTLECRUISER!";
    window.lblMessage.ForeColor = 0x0000FFFF;
    window.lblMessage.Visible = true;
    window.img_qxlogo.Visible = false;
    render("rendered_message.png");
    int yellow = 0, belowLabel = 0;
    for (int y = 78; y < 78 + 47; ++y)
        for (int x = 316; x < 316 + 137; ++x) {
            const SDL_Color c = pixel(x, y);
            yellow += c.r > 200 && c.g > 200 && c.b < 80;
        }
    EXPECT_GT(yellow, 150) << "the caption is drawn in yellow inside the label";
    // The caption wraps within the label: no yellow spills out to its sides.
    for (int y = 78; y < 78 + 47; ++y)
        for (int x : {314, 315, 453, 454}) {
            const SDL_Color c = pixel(x, y);
            belowLabel += c.r > 200 && c.g > 200 && c.b < 80;
        }
    EXPECT_EQ(belowLabel, 0);
}

}  // namespace

namespace {

TEST(LabelFont, EveryMessageFitsTheLabel) {
    ASSERT_TRUE(TTF_WasInit() || TTF_Init() == 0);
    const auto bytes = media::resource("label_font");
    TTF_Font* font = TTF_OpenFontRW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1, 13);
    ASSERT_NE(font, nullptr);
    TTF_SetFontWrappedAlign(font, TTF_WRAPPED_ALIGN_CENTER);
    RecordingServices services;
    frmMain window(services);
    window.load();
    const std::vector<std::string> captions = everyShipMessage(window);
    ASSERT_EQ(captions.size(), 12u);
    for (const std::string& caption : captions) {
        ASSERT_FALSE(caption.empty());
        SDL_Surface* text = TTF_RenderUTF8_Blended_Wrapped(font, caption.c_str(), {255, 255, 0, 255}, 137);
        ASSERT_NE(text, nullptr);
        EXPECT_LE(text->w, 137) << caption;
        EXPECT_LE(text->h, 47) << caption;
        SDL_FreeSurface(text);
    }
    TTF_CloseFont(font);
}

}  // namespace

namespace {

// Drawing only what changed must leave exactly the picture a full redraw gives.
TEST(PartialRedraw, MatchesAFullRedraw) {
    RecordingServices services;
    frmMain window(services);
    window.load();
    auto makeTarget = [] { return SDL_CreateRGBSurfaceWithFormat(0, 762, 585, 32, SDL_PIXELFORMAT_XRGB8888); };
    SDL_Surface* partialSurface = makeTarget();
    SDL_Surface* fullSurface = makeTarget();
    {
        sdl::Painter partial(partialSurface, media::resource("label_font"));
        sdl::Painter full(fullSurface, media::resource("label_font"));
        partial.paint(window);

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
            const auto areas = partial.paintChanges(window);
            EXPECT_FALSE(areas.empty()) << "step " << step;
            full.paint(window);
            ASSERT_EQ(std::memcmp(partialSurface->pixels, fullSurface->pixels, std::size_t(585) * fullSurface->pitch),
                      0)
                << "step " << step;
        }
        EXPECT_TRUE(partial.paintChanges(window).empty()) << "nothing changed, nothing to draw";
    }
    for (auto* surface : {partialSurface, fullSurface}) SDL_FreeSurface(surface);
}

}  // namespace
