// The idle wait on X11: it sleeps through its whole time when nothing comes, and ends at once for
// whatever SDL would have to handle: an event already read off the connection into Xlib's queue,
// one the server sends while it sleeps, one already in SDL's own queue, or a signal.
#include <SDL.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "toolkit/sdl/x11/x11.h"

// Last: Xlib's macros (None, Bool, Status) would break the headers above.
// clang-format off
#include <SDL_syswm.h>
#include <X11/Xlib.h>
// clang-format on

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kLongWaitMs = 20'000;  // what a wait that missed its event would sleep through
constexpr long kPromptMs = 5'000;    // well short of that, and of the 10 s after which SDL is pumped anyway

class IdleWait : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        // Every X event becomes an SDL event, so that a client message is one the wait hands out.
        SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
        window = SDL_CreateWindow("wait", 0, 0, 64, 64, SDL_WINDOW_SHOWN);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        ASSERT_TRUE(SDL_GetWindowWMInfo(window, &info));
        ASSERT_EQ(info.subsystem, SDL_SYSWM_X11);
        display = info.info.x11.display;
        xwindow = info.info.x11.window;
        // What mapping the window brings is read and handled first: the wait starts with nothing.
        XSync(display, False);
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        wait = sdl::x11::eventWait(window);
        ASSERT_NE(wait, nullptr);
    }
    void TearDown() override {
        wait.reset();
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    // A client message to the window, from the given connection.
    void sendMessage(Display* from) {
        XEvent message{};
        message.xclient.type = ClientMessage;
        message.xclient.window = xwindow;
        message.xclient.format = 32;
        message.xclient.message_type = XInternAtom(from, "NEBULARK_TEST", False);
        XSendEvent(from, xwindow, False, NoEventMask, &message);
        XFlush(from);
    }
    // Milliseconds that wait->next() took with this timeout, and whether it handed out an event.
    std::pair<long, bool> timedWait(int timeoutMs) {
        const auto start = Clock::now();
        SDL_Event event;
        const bool something = wait->next(event, timeoutMs);
        return {long(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count()), something};
    }

    SDL_Window* window = nullptr;
    Display* display = nullptr;
    Window xwindow = 0;
    std::unique_ptr<sdl::EventWait> wait;
};

TEST_F(IdleWait, SleepsItsWholeTimeWhenNothingComes) {
    EXPECT_FALSE(wait->seesPushedEvents());
    const auto [ms, something] = timedWait(80);
    EXPECT_FALSE(something);
    EXPECT_GE(ms, 80);
}

TEST_F(IdleWait, EndsAtOnceForAnEventAlreadyInXlibsQueue) {
    // The round trip reads the message off the connection into Xlib's queue: the connection then
    // has nothing more to read, and only the queue tells.
    sendMessage(display);
    XSync(display, False);
    ASSERT_GT(XEventsQueued(display, QueuedAlready), 0);
    const auto [ms, something] = timedWait(kLongWaitMs);
    EXPECT_TRUE(something);
    EXPECT_LT(ms, kPromptMs) << "the wait slept on an event Xlib had already read";
}

TEST_F(IdleWait, EndsAtOnceForAnEventInSdlsQueue) {
    // As a handler queues one: the display has nothing to say about it.
    SDL_Event pushed{};
    pushed.type = SDL_USEREVENT;
    ASSERT_EQ(SDL_PushEvent(&pushed), 1) << SDL_GetError();
    const auto [ms, something] = timedWait(kLongWaitMs);
    EXPECT_TRUE(something);
    EXPECT_LT(ms, kPromptMs);
}

TEST_F(IdleWait, EndsWhenTheServerSendsWhileItSleeps) {
    Display* other = XOpenDisplay(nullptr);
    ASSERT_NE(other, nullptr);
    std::thread sender([&] { sendMessage(other); });
    const auto [ms, something] = timedWait(kLongWaitMs);
    sender.join();
    XCloseDisplay(other);
    EXPECT_TRUE(something);
    EXPECT_LT(ms, kPromptMs);
}

TEST_F(IdleWait, EndsForASignal) {
    // A request to end (an interrupt, a termination request, a hang-up) is read by the loop once
    // the wait is over: a signal must end the wait. It is sent again until the wait has ended, in case the first came before the wait began.
    struct sigaction wanted = {}, before = {};
    wanted.sa_handler = [](int) {};
    sigemptyset(&wanted.sa_mask);
    ASSERT_EQ(sigaction(SIGUSR1, &wanted, &before), 0);
    const pthread_t sleeper = pthread_self();
    std::atomic<bool> ended{false};
    std::thread signaller([&] {
        while (!ended) {
            pthread_kill(sleeper, SIGUSR1);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
    const long ms = timedWait(kLongWaitMs).first;
    ended = true;
    signaller.join();
    sigaction(SIGUSR1, &before, nullptr);
    EXPECT_LT(ms, kPromptMs);
}

}  // namespace
