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
#include "support/reference_frame.h"
#include "toolkit/sdl/app.h"
#include "toolkit/sdl/painter.h"

namespace {

bool haveDisplay() { return std::getenv("DISPLAY") != nullptr; }

TEST(RealWindow, HasItsCaptionSizeAndFixedFrame) {
    if (!haveDisplay())
        GTEST_SKIP() << "needs a display (each test gets an X server of its own when Xvfb is installed)";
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

// The pixel formats a window's own surface has: X11 at depth 24 and SDL's renderer-backed surface
// (XRGB8888, which SDL 2 also calls RGB888), a server with the other byte order (XBGR8888), depths
// 16 and 15 (RGB565, RGB555), a format with an alpha channel (where SDL keys an RLE picture by its
// alpha, not its colour key, unless told otherwise), and 3-byte pixels. Not ARGB2101010: SDL 2.26
// maps every colour to black in it, and gives a 30-bit display the renderer-backed XRGB8888 surface.
struct WindowFormat {
    const char* name;
    Uint32 format;
};
void PrintTo(const WindowFormat& format, std::ostream* out) { *out << format.name; }
const WindowFormat windowFormats[] = {
    {"XRGB8888", SDL_PIXELFORMAT_XRGB8888}, {"XBGR8888", SDL_PIXELFORMAT_XBGR8888}, {"RGB565", SDL_PIXELFORMAT_RGB565},
    {"RGB555", SDL_PIXELFORMAT_RGB555},     {"ARGB8888", SDL_PIXELFORMAT_ARGB8888}, {"RGB24", SDL_PIXELFORMAT_RGB24},
};

class RenderedWindow : public ::testing::TestWithParam<WindowFormat> {
protected:
    void SetUp() override {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 762, 585, 0, GetParam().format);
        ASSERT_NE(surface, nullptr) << SDL_GetError();
        painter = std::make_unique<sdl::Painter>(surface, media::resource("label_font"));
        window.load();
    }
    void TearDown() override {
        painter.reset();
        if (surface) SDL_FreeSurface(surface);
    }
    void render(const std::string& png = {}) {
        painter->paint(window);
        if (!png.empty()) IMG_SavePNG(surface, (std::string(NEBULARK_BINARY_DIR) + "/" + png).c_str());
    }
    SDL_Color pixel(int x, int y) const {
        SDL_Color c{};
        SDL_GetRGB(rawPixel(surface, x, y), surface->format, &c.r, &c.g, &c.b);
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

TEST_P(RenderedWindow, EveryPixelIsThePicturesAtTheirPlaces) {
    // Markers over the blue grid, wreckage, and the human's fleet as dealt under the red grid.
    window.Row1(0).Picture = window.media().picture("miss_img");
    window.Row3(4).Picture = window.media().picture("hit_img");
    window.Row4(1).Picture = window.media().picture("img_debris2");
    window.Row8(7).Picture = window.media().picture("miss_img");
    render(std::string("rendered_window_") + GetParam().name + ".png");
    const std::vector<SDL_Color> reference = composeReference(window, surface->w, surface->h);

    // Where the format holds 8 bits a channel the frame must be the pictures exactly; in narrower
    // formats exactly what SDL makes of the pictures' colours in that format.
    const bool eightBits = surface->format->Rloss == 0 && surface->format->Gloss == 0 && surface->format->Bloss == 0;
    int differing = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < surface->h; ++y)
        for (int x = 0; x < surface->w; ++x) {
            const SDL_Color want = reference[std::size_t(y) * surface->w + x];
            bool same;
            if (eightBits) {
                const SDL_Color got = pixel(x, y);
                same = got.r == want.r && got.g == want.g && got.b == want.b;
            } else {
                const Uint32 mask = surface->format->Rmask | surface->format->Gmask | surface->format->Bmask;
                same = (rawPixel(surface, x, y) & mask) == (SDL_MapRGB(surface->format, want.r, want.g, want.b) & mask);
            }
            if (!same && differing++ == 0) firstX = x, firstY = y;
        }
    EXPECT_EQ(differing, 0) << "of " << surface->w * surface->h << " pixels; the first at (" << firstX << ", " << firstY
                            << ")";
}

TEST_P(RenderedWindow, GridsLieUnderTheTargetCellsAndOverTheHumansShips) {
    // Put a ship section of the human's fleet where the red grid's second line crosses it.
    for (CellRow* row : window.humanRows())
        for (auto& cell : *row) cell->Picture = nullptr;
    window.Row2_b(0).Picture = window.media().picture("imgfed2_1");
    window.Row2_b(1).Picture = window.media().picture("imgfed2_2");
    render();

    // Blue line between target cells (2, 0) and (2, 1), which are empty; in narrower formats, the
    // nearest colour the format has.
    SDL_Color blue{0, 124, 187, 255};
    SDL_GetRGB(SDL_MapRGB(surface->format, blue.r, blue.g, blue.b), surface->format, &blue.r, &blue.g, &blue.b);
    EXPECT_RGB(pixel(57, 310), blue.r, blue.g, blue.b);
    EXPECT_RGB(pixel(58, 310), blue.r, blue.g, blue.b);
    // Pure red line across the ship at the seam of its two cells, x = 383 + 47.
    EXPECT_RGB(pixel(430, 270), 255, 0, 0);
    EXPECT_RGB(pixel(431, 270), 255, 0, 0);
}

TEST_P(RenderedWindow, MessageLabelShowsInItsColour) {
    window.lblMessage.Caption = "YOU JUST DESTROYED A TURVASH BATTLECRUISER!";
    window.lblMessage.ForeColor = 0x0000FFFF;
    window.lblMessage.Visible = true;
    window.img_qxlogo.Visible = false;
    render(std::string("rendered_message_") + GetParam().name + ".png");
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

INSTANTIATE_TEST_SUITE_P(WindowFormats, RenderedWindow, ::testing::ValuesIn(windowFormats),
                         [](const auto& info) { return std::string(info.param.name); });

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
