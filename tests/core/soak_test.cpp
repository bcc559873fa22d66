// A long run of random events through the whole window: clicks anywhere (repeats included),
// NEW GAME in the middle of games, MUTE, the store button, timer ticks. After every event the
// game's invariants must hold, and every picture on both boards must agree with the board's codes.
#include <gtest/gtest.h>

#include <random>

#include "game/frmMain.h"
#include "support/recording_services.h"

namespace {

class Soak {
public:
    Soak() { window.load(); }

    void randomEvent(std::mt19937& rng) {
        services.timeOfDayReading += rng() % 1000;
        const int kind = int(rng() % 1000);
        if (kind < 700) {
            // Anywhere in the window but END GAME, which would end the run.
            int x, y;
            do {
                x = int(rng() % 762);
                y = int(rng() % 585);
            } while (window.controlAt(x, y) == &window.cmdEndGame);
            window.click(x, y);
        } else if (kind < 880) {
            const ui::Image& cell = (*window.targetRows()[rng() % 8])(std::int16_t(rng() % 8));
            window.click(cell.left + 5, cell.top + 5);  // a board click, often a repeat late in a game
        } else if (kind < 882) {
            window.click(30, 80);  // NEW GAME, often in the middle of a game
        } else if (kind < 900) {
            window.click(500, 80);  // MUTE
        } else if (kind < 910) {
            window.click(650, 100);  // the store button
        } else {
            services.now += rng() % 1200;
            window.runTimers();
        }
    }

    // Everything that must hold between events.
    void check() {
        ASSERT_FALSE(window.lblMessage.Visible && window.img_qxlogo.Visible);
        ASSERT_EQ(window.activeRows[0], &window.Row1);
        const auto& store = window.media();
        int fedShipsSunk = 0, kShipsSunk = 0;
        for (int s = 0; s < 6; ++s) {
            int hitCells = 0, sunkCells = 0;
            for (int r = 0; r < 8; ++r)
                for (int c = 0; c < 8; ++c) {
                    hitCells += window.kBoard[r][c][1] == s + 2 && window.kBoard[r][c][0] == kHit;
                    sunkCells += window.fedBoard[r][c][1] == s + 2 && window.fedBoard[r][c][0] == kSunkSection;
                }
            ASSERT_EQ(window.kFleet[s].hitsTaken, hitCells);
            kShipsSunk += hitCells == 2;
            const int length = window.fedFleet[s].extent + 1;
            ASSERT_TRUE(sunkCells == 0 || sunkCells == length);
            fedShipsSunk += sunkCells == length;
        }
        ASSERT_EQ(window.kSunk, kShipsSunk);
        ASSERT_EQ(window.fedSunk, fedShipsSunk);
        ASSERT_EQ(window.gameOver != 0, window.kSunk == 6 || window.fedSunk == 6);
        ASSERT_FALSE(window.kSunk == 6 && window.fedSunk == 6);
        const bool lost = window.fedSunk == 6;

        for (int r = 0; r < 8; ++r)
            for (std::int16_t c = 0; c < 8; ++c) {
                const int k = window.kBoard[r][c][0];
                ASSERT_NE(k, kSunkSection);
                const ui::PictureRef& target = (*window.targetRows()[r])(c).Picture;
                if (k == kOpenWater) {
                    ASSERT_FALSE(target);
                }
                if (k == kMiss) {
                    ASSERT_EQ(target, store.picture("miss_img"));
                }
                if (k == kHit) {
                    const bool sunk = window.kFleet[window.kBoard[r][c][1] - 2].hitsTaken == 2;
                    ASSERT_EQ(target, store.picture(sunk ? "img_debris2" : "hit_img"));
                }
                if (k >= kFirstShipCode) {
                    // Hidden while the game is on; uncovered after a loss.
                    const auto* sprite = window.kSprites[k - 2][window.kBoard[r][c][2]];
                    ASSERT_EQ(target, lost ? sprite->Picture.value() : nullptr);
                }

                const int fed = window.fedBoard[r][c][0];
                const ui::PictureRef& own = (*window.humanRows()[r])(c).Picture;
                if (fed == kOpenWater) {
                    ASSERT_FALSE(own);
                }
                if (fed == kMiss) {
                    ASSERT_EQ(own, store.picture("miss_img"));
                }
                if (fed == kHit) {
                    ASSERT_EQ(own, store.picture("hit_img"));
                }
                if (fed == kSunkSection) {
                    ASSERT_EQ(own, store.picture("img_debris1"));
                }
                if (fed >= kFirstShipCode && fed < 90) {
                    ASSERT_TRUE(own && own->name.starts_with("imgfed"));
                }
            }
        ASSERT_TRUE(window.aniIndex1 >= 0 && window.aniIndex1 < 5);
        ASSERT_TRUE(window.aniIndex2 >= 0 && window.aniIndex2 < 10);
        ASSERT_TRUE(window.aniIndex3 >= 0 && window.aniIndex3 < 10);
    }

    RecordingServices services;
    frmMain window{services};
};

TEST(Soak, HundredThousandRandomEventsKeepTheGameConsistent) {
    Soak soak;
    std::mt19937 rng(20261218);
    int gamesFinished = 0;
    bool wasOver = false;
    for (int event = 0; event < 100000; ++event) {
        soak.randomEvent(rng);
        ASSERT_NO_FATAL_FAILURE(soak.check()) << "after event " << event;
        const bool over = soak.window.gameOver != 0;
        gamesFinished += over && !wasOver;
        wasOver = over;
    }
    EXPECT_GT(gamesFinished, 50) << "the run should reach the end of many games";
    EXPECT_FALSE(soak.window.ended());
    EXPECT_GT(soak.services.opened.size(), 100u);
}

}  // namespace
