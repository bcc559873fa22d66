// Thousands of whole games played through the click path by a human clicking at random, repeats
// included, with the rules of the duel checked after every single click.
#include <gtest/gtest.h>

#include <array>
#include <bitset>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>

#include "game/frmMain.h"
#include "support/cells.h"
#include "support/recording_services.h"

namespace {

// True for a cell that can still be fired at: water or an unhit ship section, coded 2 to 7.
// Misses, hits and wreckage all give false.
bool isOpen(std::int16_t code) { return code == kOpenWater || (code >= 2 && code <= 7); }

// Recounts the state of the duel from the boards alone, to set against the counters the window
// keeps. It holds references, so each call reads the boards as they stand at that moment.
struct Referee {
    frmMain& w;
    const frmMedia& media;

    // Sunk ships as the boards show them, counted without the window's own counters.
    int computerShipsSunk() const {
        int sunk = 0;
        for (int s = 0; s < 6; ++s) {
            // Starts true and falls at the first section not hit, so one sound section keeps the
            // ship afloat. This relies on every ship having cells on the board.
            bool all = true;
            for (int r = 0; r < 8; ++r)
                for (int c = 0; c < 8; ++c)
                    if (w.kBoard[r][c][1] == s + 2 && w.kBoard[r][c][0] != kHit) all = false;
            sunk += all;
        }
        return sunk;
    }
    int humanShipsSunk() const {
        int sunk = 0;
        for (int s = 0; s < 6; ++s) {
            int cells = 0, wrecked = 0;
            for (int r = 0; r < 8; ++r)
                for (int c = 0; c < 8; ++c)
                    if (w.fedBoard[r][c][1] == s + 2) {
                        ++cells;
                        wrecked += w.fedBoard[r][c][0] == kSunkSection;
                    }
            // Wreckage is all or nothing: the shot that sinks a ship must recode all its sections
            // at once. A partly recoded ship fails here, even when the counters happen to agree.
            EXPECT_TRUE(wrecked == 0 || wrecked == cells) << "ship " << s << " is partly wreckage";
            sunk += wrecked == cells;
        }
        return sunk;
    }
    int hitsOn(int s, bool human) const {
        int hits = 0;
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 8; ++c) {
                const auto& cell = human ? w.fedBoard[r][c][0] : w.kBoard[r][c][0];
                const auto& ship = human ? w.fedBoard[r][c][1] : w.kBoard[r][c][1];
                // Wreckage counts as hit too, or the number would drop to zero when a human ship
                // sinks while the window's own count stays at the full length.
                hits += ship == s + 2 && (cell == kHit || cell == kSunkSection);
            }
        return hits;
    }
};

TEST(Simulation, ThousandsOfGamesKeepTheRulesAfterEveryClick) {
    constexpr int kGames = 5000;
    RecordingServices services;
    frmMain w(services);
    w.load();
    const frmMedia& media = w.media();
    const Referee referee{w, media};
    // The fixed seed drives both the clicks and the clock readings, so a failing game number can
    // be reproduced by running the test again.
    std::mt19937_64 random(20250101);

    int humanWins = 0, computerWins = 0, mostComputerShots = 0;
    long clicks = 0, computerShotsInAll = 0;
    const auto start = std::chrono::steady_clock::now();

    for (int game = 0; game < kGames && !::testing::Test::HasFailure(); ++game) {
        services.timeOfDayReading += random();
        w.click(20 + 69, 74 + 15);  // NEW GAME
        ASSERT_EQ(w.gameOver, kFalse);
        // One bit for each cell at row * 8 + column, so (3,5) is bit 29. It remembers the
        // computer's shots apart from the board, which would otherwise be the only witness that
        // none was repeated.
        std::bitset<64> firedByComputer;
        int computerShots = 0, clicksThisGame = 0;

        while (!w.gameOver) {
            // Random clicks repeat cells, so a game takes more than 64 of them. The limit turns a
            // game that can never finish into a failure instead of an endless loop.
            ASSERT_LT(++clicksThisGame, 20000) << "game " << game << " does not end";
            const int r = int(random() % 8), c = int(random() % 8);
            const KBoard kBefore = w.kBoard;
            const FedBoard fedBefore = w.fedBoard;
            const int kSunkBefore = w.kSunk, fedSunkBefore = w.fedSunk;
            services.timeOfDayReading += random() % 100000;
            services.played.clear();

            const auto [x, y] = targetCellMiddle(w, r, c);
            w.click(x, y);
            ++clicks;

            // The human's shot changes only the clicked cell, and only from untouched to fired at.
            const std::int16_t was = kBefore[r][c][0], is = w.kBoard[r][c][0];
            const bool taken = was == kOpenWater || was >= 2;
            // Water becomes a miss, a ship code such as 5 becomes a hit, and a cell already fired
            // at keeps its code.
            EXPECT_EQ(is, was == kOpenWater ? kMiss : taken ? kHit : was);
            for (int rr = 0; rr < 8; ++rr)
                for (int cc = 0; cc < 8; ++cc) {
                    if (rr != r || cc != c) {
                        EXPECT_EQ(w.kBoard[rr][cc][0], kBefore[rr][cc][0]);
                    }
                    EXPECT_NE(w.kBoard[rr][cc][0], kSunkSection);
                }
            // One sound per click even when the computer answers, because its shots are silent.
            // The check is fatal since the next one reads the first entry.
            ASSERT_EQ(services.played.size(), 1u);
            if (!taken) {
                EXPECT_EQ(services.played[0], "BADGUESSSND");
            }

            // The computer answers every taken shot but the winning one, at a cell never fired at.
            int fired = 0;
            for (int rr = 0; rr < 8; ++rr)
                for (int cc = 0; cc < 8; ++cc) {
                    const std::int16_t before = fedBefore[rr][cc][0], after = w.fedBoard[rr][cc][0];
                    // A single answer can change several cells. When it sinks a ship of three, one
                    // cell goes from open to wreckage and two go from hit to wreckage, and only
                    // the first kind counts as a shot.
                    if (before == after) continue;
                    if (isOpen(before)) {
                        ++fired;
                        EXPECT_FALSE(firedByComputer[rr * 8 + cc])
                            << "the computer fired at " << rr << "," << cc << " twice";
                        firedByComputer[rr * 8 + cc] = true;
                        EXPECT_TRUE(after == (before == kOpenWater ? kMiss : kHit) || after == kSunkSection);
                    } else {
                        EXPECT_TRUE(before == kHit && after == kSunkSection)
                            << rr << "," << cc << " went from " << before << " to " << after;
                    }
                }
            // Needs the step from five to six in this very click, the one accepted shot that gets
            // no answer.
            const bool humanWon = w.kSunk == 6 && kSunkBefore == 5;
            EXPECT_EQ(fired, taken && !humanWon ? 1 : 0);
            computerShots += fired;

            // The counters agree with the boards.
            EXPECT_EQ(w.kSunk, referee.computerShipsSunk());
            EXPECT_EQ(w.fedSunk, referee.humanShipsSunk());
            for (int s = 0; s < 6; ++s) {
                EXPECT_EQ(w.kFleet[s].hitsTaken, referee.hitsOn(s, false));
                EXPECT_EQ(w.fedFleet[s].hitsTaken, referee.hitsOn(s, true));
            }
            // Each cell of the human's board shows what its code says.
            const auto rows = w.humanRows();
            for (int rr = 0; rr < 8; ++rr)
                for (int cc = 0; cc < 8; ++cc) {
                    const std::int16_t code = w.fedBoard[rr][cc][0];
                    const auto& shown = (*rows[rr])(std::int16_t(cc)).Picture;
                    // Only cells fired at are checked here; an untouched cell shows water or a
                    // ship section, and its picture is left alone.
                    if (code == kMiss || code == kHit || code == kSunkSection) {
                        const char* want = code == kMiss ? "miss_img" : code == kHit ? "hit_img" : "img_debris1";
                        EXPECT_EQ(shown, media.picture(want));
                    }
                }

            // The message area: a message is up exactly when a ship sank in this click and the
            // game goes on, and the label and the logo are never up together.
            const bool sankOne = w.kSunk != kSunkBefore || w.fedSunk != fedSunkBefore;
            EXPECT_FALSE(w.lblMessage.Visible && w.img_qxlogo.Visible);
            EXPECT_EQ(w.lblMessage.Visible, sankOne && !w.gameOver);
            EXPECT_EQ(w.img_qxlogo.Visible, !sankOne && !w.gameOver);
            if (w.lblMessage.Visible) {
                // When both sides lose a ship in one click, the colour must be that of the human's
                // loss, because the computer's answer comes later and replaces the first message.
                EXPECT_EQ(w.lblMessage.ForeColor, w.fedSunk != fedSunkBefore ? 0x000000C0u : 0x0000FFFFu);
            }
            EXPECT_EQ(w.activeRows[0], &w.Row1);
            if (::testing::Test::HasFailure()) {
                // Adds the game and click to the report, since the failed checks above do not say
                // when they happened. The break leaves only the inner loop, and the same test
                // after it ends the outer one.
                ADD_FAILURE() << "game " << game << ", click " << clicksThisGame << " at " << r << "," << c;
                break;
            }
        }
        if (::testing::Test::HasFailure()) break;

        // Exactly one side has won, and the message area says which.
        const bool humanWon = w.kSunk == 6, computerWon = w.fedSunk == 6;
        EXPECT_NE(humanWon, computerWon);
        EXPECT_EQ(w.img_messagearea.Picture, media.picture(humanWon ? "img_win" : "img_lose"));
        EXPECT_FALSE(w.lblMessage.Visible);
        EXPECT_FALSE(w.img_qxlogo.Visible);
        // Follows from never firing at a cell twice on a board of 64.
        EXPECT_LE(computerShots, 64);
        humanWins += humanWon;
        computerWins += computerWon;
        computerShotsInAll += computerShots;
        mostComputerShots = std::max(mostComputerShots, computerShots);

        // After a lost game every enemy section the human never hit shows its sprite; after a won
        // one no sprite shows.
        const auto targets = w.targetRows();
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 8; ++c) {
                const auto& cell = w.kBoard[r][c];
                const auto& shown = (*targets[r])(std::int16_t(c)).Picture;
                // Reached only after a loss, as a won game has no unhit section. The placed code
                // gives the ship and element 2 the sprite slot: code 4 with slot 1 is the second
                // sprite of ship 2.
                if (cell[0] >= 2) {
                    EXPECT_EQ(shown, w.kSprites[cell[1] - 2][cell[2]]->Picture);
                } else if (cell[0] == kHit) {
                    // The code is kHit for a damaged ship and a sunk one alike, so either picture
                    // is accepted.
                    EXPECT_TRUE(shown == media.picture("hit_img") || shown == media.picture("img_debris2"));
                } else {
                    EXPECT_EQ(shown, cell[0] == kMiss ? media.picture("miss_img") : nullptr);
                }
            }

        // The finished game ignores the board.
        const KBoard kEnd = w.kBoard;
        const FedBoard fedEnd = w.fedBoard;
        services.played.clear();
        const auto [x, y] = targetCellMiddle(w, int(random() % 8), int(random() % 8));
        w.click(x, y);
        EXPECT_EQ(w.kBoard, kEnd);
        EXPECT_EQ(w.fedBoard, fedEnd);
        EXPECT_TRUE(services.played.empty());
    }

    // The time covers the checks after each click as well as the play itself, so it is an upper
    // bound on the cost of a game.
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const int games = humanWins + computerWins;
    std::printf(
        "[ simulation ] %d games, %ld clicks, %.1f us per game; human won %d, computer won %d; "
        "computer shots per game %.1f on average, %d at most\n",
        games, clicks, seconds * 1e6 / games, humanWins, computerWins, double(computerShotsInAll) / games,
        mostComputerShots);
    ::testing::Test::RecordProperty("games", games);
    ::testing::Test::RecordProperty("microseconds_per_game", int(seconds * 1e6 / games));
    // A failure stops the loop early, so this also confirms that every planned game was played to
    // an end.
    EXPECT_EQ(games, kGames);
    // Both endings must occur at least once, or the checks on a won board or on the reveal would
    // never have run.
    EXPECT_GT(humanWins, 0) << "a random human should win now and then";
    EXPECT_GT(computerWins, 0);
}

}  // namespace
