// The three instrument read-outs: the frames each shows tick by tick, on its own interval, round
// its cycle, through a new game and a finished one, and how late ticks are merged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/frmMain.h"
#include "support/recording_services.h"

namespace {

struct ReadOut {
    const char* array;
    ui::Image frmMain::*display;
    std::int16_t frmMain::*counter;
    std::uint64_t interval;
    int frames;
};

const ReadOut kReadOuts[] = {
    {"animation1", &frmMain::AniDisplayed1, &frmMain::aniIndex1, 950, 5},
    {"animation2", &frmMain::AniDisplayed2, &frmMain::aniIndex2, 550, 10},
    {"animation3", &frmMain::AniDisplayed3, &frmMain::aniIndex3, 1050, 10},
};

class ReadOuts : public ::testing::Test {
protected:
    void SetUp() override { window.load(); }

    // Moves the clock on one millisecond at a time, as a window that is never busy would see it.
    void runUntil(std::uint64_t ms) {
        while (services.now < ms) {
            ++services.now;
            window.runTimers();
        }
    }
    // The index of the store frame a read-out shows, or -1 when it shows none of them.
    int shownFrame(const ReadOut& r) {
        for (int i = 0; i < r.frames; ++i)
            if ((window.*r.display).Picture == window.media().frame(r.array, std::int16_t(i)).Picture) return i;
        return -1;
    }

    RecordingServices services;
    frmMain window{services};
};

TEST_F(ReadOuts, EachStepsThroughItsFramesOnItsOwnInterval) {
    // Two and a bit cycles of the slowest read-out; every read-out is checked just before and at
    // each of its ticks, so a wrong interval, a skipped frame or a missed wrap shows.
    const std::uint64_t end = 2 * 10 * 1050 + 1050;
    std::vector<std::vector<int>> seen(3);
    for (const ReadOut& r : kReadOuts) EXPECT_EQ(shownFrame(r), 0) << r.array << " before its first tick";
    while (services.now < end) {
        runUntil(services.now + 1);
        for (std::size_t i = 0; i < 3; ++i) {
            const ReadOut& r = kReadOuts[i];
            if (services.now % r.interval == r.interval - 1) {
                ASSERT_EQ(shownFrame(r), seen[i].empty() ? 0 : seen[i].back()) << r.array << " at " << services.now;
            } else if (services.now % r.interval == 0) {
                seen[i].push_back(shownFrame(r));
            }
        }
    }
    for (std::size_t i = 0; i < 3; ++i) {
        const ReadOut& r = kReadOuts[i];
        std::vector<int> expected;
        for (std::uint64_t tick = 1; tick * r.interval <= end; ++tick) expected.push_back(int(tick % r.frames));
        EXPECT_EQ(seen[i], expected) << r.array;
    }
    // The first read-out's cycle, spelled out: its first tick shows frame 1 and its fifth frame 0.
    EXPECT_EQ(std::vector<int>(seen[0].begin(), seen[0].begin() + 6), (std::vector<int>{1, 2, 3, 4, 0, 1}));
}

TEST_F(ReadOuts, ShowTheStoresOwnFramesNotCopies) {
    runUntil(1050);
    for (const ReadOut& r : kReadOuts)
        EXPECT_EQ((window.*r.display).Picture.get(), window.media().frame(r.array, 1).Picture.get()) << r.array;
}

TEST_F(ReadOuts, GoOnThroughANewGameAndAFinishedOne) {
    runUntil(3 * 1050);  // animation1: 3 ticks, animation2: 5, animation3: 3
    std::vector<int> before;
    for (const ReadOut& r : kReadOuts) before.push_back(shownFrame(r));
    EXPECT_EQ(before, (std::vector<int>{3, 5, 3}));

    window.gameOver = kTrue;
    window.img_messagearea.Picture = window.media().picture("img_lose");
    runUntil(4 * 950);  // animation1's 4th tick: frame 4
    EXPECT_EQ(shownFrame(kReadOuts[0]), 4);

    services.timeOfDayReading += 101;
    window.cmdStartGame_Click();
    // A new game leaves both what is shown and where each cycle stands.
    EXPECT_EQ(shownFrame(kReadOuts[0]), 4);
    EXPECT_EQ(window.aniIndex1, 0);
    runUntil(5 * 950);
    EXPECT_EQ(shownFrame(kReadOuts[0]), 0);
    runUntil(6 * 950);
    EXPECT_EQ(shownFrame(kReadOuts[0]), 1);
    // The others kept their own count: by now animation2 has ticked ten times, animation3 five.
    EXPECT_EQ(shownFrame(kReadOuts[1]), 0);
    EXPECT_EQ(shownFrame(kReadOuts[2]), 5);
}

TEST_F(ReadOuts, TicksMissedWhileTheThreadWasBusyAreMergedIntoOne) {
    // The clock jumps five and a half intervals of the slowest timer in one step, as after the
    // farewell pause or a long handler: each read-out moves on by one frame only.
    services.now = 5 * 1050 + 525;
    window.runTimers();
    for (const ReadOut& r : kReadOuts) {
        EXPECT_EQ(shownFrame(r), 1) << r.array;
        EXPECT_EQ(window.*r.counter, 2) << r.array;
    }
    // The cadence is kept: the next tick comes at the next whole interval, not an interval later.
    runUntil(6 * 1050 - 1);
    EXPECT_EQ(shownFrame(kReadOuts[2]), 1);
    runUntil(6 * 1050);
    EXPECT_EQ(shownFrame(kReadOuts[2]), 2);
}

}  // namespace
