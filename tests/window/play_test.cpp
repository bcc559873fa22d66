// A whole game played through the real SDL window: mouse presses and releases at the target
// cells' pixels go through SDL's event queue, the back end's hit-testing and the form, to the end
// of the game and its result picture.
#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

#include "game/frmMain.h"
#include "support/cells.h"
#include "support/pushed_events.h"
#include "toolkit/sdl/app.h"

namespace {

TEST(PlayThroughTheWindow, AWholeGameOfMouseClicksEndsWithTheResultPicture) {
    if (std::getenv("DISPLAY") == nullptr)
        GTEST_SKIP() << "needs a display (each test gets an X server of its own when Xvfb is installed)";
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    sdl::App app(frmMain::ClientWidth, frmMain::ClientHeight);
    frmMain window(app);
    app.start(window);
    ASSERT_TRUE(SDL_GetWindowFlags(app.window()) & SDL_WINDOW_SHOWN);

    // The human fires at every cell in turn, each once, until one side has won.
    int clicks = 0;
    for (int r = 0; r < 8 && !window.gameOver; ++r)
        for (int c = 0; c < 8 && !window.gameOver; ++c) {
            const auto [x, y] = targetCellMiddle(window, r, c);
            pushButton(app.window(), SDL_MOUSEBUTTONDOWN, x, y);
            pushButton(app.window(), SDL_MOUSEBUTTONUP, x, y);
            app.pump();
            ++clicks;
            ASSERT_NE(window.kBoard[r][c][0], window.kBoard[r][c][1])
                << "the click at " << x << "," << y << " did not reach cell " << r << "," << c;
        }

    ASSERT_EQ(window.gameOver, kTrue) << "no winner after " << clicks << " clicks";
    const bool won = window.img_messagearea.Picture == window.media().picture("img_win");
    const bool lost = window.img_messagearea.Picture == window.media().picture("img_lose");
    EXPECT_TRUE(won != lost);
    EXPECT_EQ(won, window.kSunk == 6);
    EXPECT_FALSE(window.lblMessage.Visible);
    EXPECT_FALSE(window.img_qxlogo.Visible);
    EXPECT_FALSE(window.needsRedraw) << "the last turn's pictures were presented";
    std::printf("[ play ] %s after %d clicks\n", won ? "won" : "lost", clicks);
}

}  // namespace
