// The back end's yield, as the unload event uses it: every event waiting when a handler yields is
// handled before the yield returns, although the event loop is itself halfway through a round of
// events when the handler runs. And the loop's idle wait: an event a handler queues is handled
// before the loop sleeps, not when the display next sends something.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

#include "media/catalogue.h"
#include "toolkit/form.h"
#include "toolkit/sdl/app.h"

namespace {

void pushClick(int x, int y) {
    for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event event{};
        event.type = type;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.x = x;
        event.button.y = y;
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
}

// Two buttons: the first, like END GAME after its pause, finds a click on the second waiting,
// yields and ends the program.
class YieldingForm : public ui::Form {
public:
    explicit YieldingForm(ui::Services& services) : ui::Form(services) {
        add(first);
        add(second);
        first.onClick = [this] {
            pushClick(15, 5);
            yield();
            clicksOnSecondAtEnd = clicksOnSecond;
            end();
        };
        second.onClick = [this] { ++clicksOnSecond; };
    }
    ui::Image first{"first", 0, 0, 10, 10};
    ui::Image second{"second", 10, 0, 10, 10};
    int clicksOnSecond = 0;
    int clicksOnSecondAtEnd = -1;
};

TEST(Yield, HandlesTheEventsThatArrivedWhileTheHandlerRan) {
    // Without a display the dummy driver does: the event queue is the same.
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    sdl::App app(64, 64);
    YieldingForm form(app);
    pushClick(5, 5);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(app.run(form), 0);
    EXPECT_EQ(form.clicksOnSecondAtEnd, 1) << "the click waiting in the queue was left unhandled by the yield";
    // The form has no timers, so a loop that slept on the display alone would find the first
    // click only when SDL's own periodic work fell due, seconds later.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5))
        << "the click waiting in SDL's queue waited for the display";
}

// A timer's first tick queues a click on the button, which ends the program. Nothing comes from the
// display after the window is up, and no timer is due after that tick.
class QueueingForm : public ui::Form {
public:
    explicit QueueingForm(ui::Services& services) : ui::Form(services) {
        LabelFont = media::resource("label_font");  // the loop prepares the label's letters while it idles
        add(button);
        button.onClick = [this] { end(); };
        tick.onTimer = [this] {
            tick.Enabled = false;
            pushClick(5, 5);
        };
        addTimer(tick);
    }
    ui::Image button{"button", 0, 0, 10, 10};
    ui::Timer tick{"tick", 300};
};

TEST(Yield, TheIdleWaitHandlesAnEventAHandlerQueuedBeforeItSleeps) {
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    sdl::App app(64, 64);
    QueueingForm form(app);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(app.run(form), 0);
    // A wait that slept with the click queued would wake only when SDL's own periodic work fell
    // due, ten seconds or more later.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5))
        << "the click a handler queued waited for the display";
}

}  // namespace
