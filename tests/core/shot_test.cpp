// One shot of each side and the end of a game: what each outcome draws, counts, says and plays,
// the message area between turns, the reveal after a lost game, and a finished game standing
// still until the next deal undoes it all.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "game/frmMain.h"
#include "support/cells.h"
#include "support/recording_services.h"

namespace {

// Both numbers count from zero and must lie in 0 to 7, because the tests index the 8 by 8 boards
// with them unchecked.
struct Cell {
    int row, column;
};

// Start is the topmost or leftmost cell, and the ship runs down the rows when vertical or along
// the columns otherwise. The length is not kept here; cellsOf takes it as an extent.
struct Placement {
    Cell start;
    bool vertical;
};

// Fixed fleets, so each case knows where every ship lies. The computer's: six ships of two cells.
constexpr std::array<Placement, 6> kComputerFleet = {{
    {{0, 0}, false},  // FRIGATE
    {{2, 0}, true},   // BATTLECRUISER
    {{5, 2}, false},  // WAR CRUISER
    {{1, 5}, true},   // DREADNOUGHT
    {{7, 4}, false},  // BATTLESHIP
    {{4, 7}, true},   // ESCORT
}};
// The human's: ships of 3, 2, 2, 2, 3 and 2 cells.
constexpr std::array<Placement, 6> kHumanFleet = {{
    {{0, 0}, false},
    {{2, 0}, true},
    {{5, 1}, false},
    {{1, 6}, true},
    {{4, 4}, true},
    {{7, 6}, false},
}};

// The extent is the offset of the last cell, one less than the ship's length, so the loop includes
// it. A horizontal start at {5, 2} with extent 1 gives (5,2) and (5,3). Cells come in order from
// the start, which deal relies on to number the sections.
std::vector<Cell> cellsOf(const Placement& ship, int extent) {
    std::vector<Cell> cells;
    for (int k = 0; k <= extent; ++k)
        cells.push_back(ship.vertical ? Cell{ship.start.row + k, ship.start.column}
                                      : Cell{ship.start.row, ship.start.column + k});
    return cells;
}

// Drives one window against fleets in known places. Tests fire in two ways: Rowclicks and swapimag
// make a single shot by one side, while clickCell goes through the window's own click routing and
// brings the computer's answer with it. Tests with many cases call deal again for each, so no shot
// carries over.
class Duel : public ::testing::Test {
protected:
    void SetUp() override {
        window.load();
        deal();
    }

    // A new game, then both fleets moved to the fixed places above.
    void deal() {
        // Each deal moves the clock reading by the same fixed step, so successive games see
        // different times but every run of the tests sees the same ones.
        services.timeOfDayReading += 1009;
        window.cmdStartGame_Click();
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 8; ++c) {
                // Element 0 is the cell's present code, which shots change; element 1 is what was
                // placed there, which stays. Both must be cleared, since later checks find a
                // ship's cells through element 1 even after it has sunk.
                window.kBoard[r][c][0] = window.kBoard[r][c][1] = kOpenWater;
                window.fedBoard[r][c][0] = window.fedBoard[r][c][1] = kOpenWater;
                // The new game has drawn its own placement, so old pictures must go too, or ships
                // would still show where none now lie.
                target(r, c).Picture = nullptr;
                human(r, c).Picture = nullptr;
            }
        for (int s = 0; s < 6; ++s) {
            int k = 0;
            for (const Cell cell : computerShip(s)) {
                auto& code = window.kBoard[cell.row][cell.column];
                // Ships are numbered from 0 but coded from 2, so ship 3 is 5 on the board and the
                // six ships use 2 to 7. The tests turn a code back into a ship with the same
                // offset.
                code[0] = code[1] = std::int16_t(s + 2);
                // Element 2 picks the section's sprite for the reveal after a loss: slots 0 and 1
                // for a horizontal ship, 2 and 3 for a vertical one. The lower half of the
                // BATTLECRUISER, at (3,0), gets 3.
                code[2] = std::int16_t(kComputerFleet[s].vertical ? 2 + k : k);
                ++k;
            }
            // Horizontal sprites take slots 0 to e and vertical ones follow from e + 1. For the
            // vertical ship of three cells e is 2, so its sections use slots 3, 4 and 5.
            const int e = window.fedFleet[s].extent;
            k = 0;
            for (const Cell cell : humanShip(s)) {
                auto& code = window.fedBoard[cell.row][cell.column];
                code[0] = code[1] = std::int16_t(s + 2);
                human(cell.row, cell.column).Picture =
                    window.fedSprites[s][kHumanFleet[s].vertical ? e + 1 + k : k]->Picture;
                ++k;
            }
        }
        // Drops whatever the new game played, so a test that compares the whole list sees only the
        // sounds of its own shots.
        services.played.clear();
    }

    std::vector<Cell> computerShip(int s) const { return cellsOf(kComputerFleet[s], 1); }
    std::vector<Cell> humanShip(int s) const { return cellsOf(kHumanFleet[s], window.fedFleet[s].extent); }

    // Returns the window's own image by reference, so deal can clear it and the tests can read
    // what a shot drew. The rows are held as pointers, hence the dereference before the column is
    // passed.
    ui::Image& target(int r, int c) { return (*window.targetRows()[r])(std::int16_t(c)); }
    ui::Image& human(int r, int c) { return (*window.humanRows()[r])(std::int16_t(c)); }
    const ui::PictureRef& picture(const char* name) { return window.media().picture(name); }

    // Aims at the middle of the cell in window coordinates, so the window itself must work out the
    // row and column. An accepted shot is answered by the computer before this returns, unless it
    // wins the game.
    void clickCell(int r, int c) {
        const auto [x, y] = targetCellMiddle(window, r, c);
        window.click(x, y);
    }
    // The computer fires at ship s until it sinks, as its own turns would.
    void computerSinks(int s) {
        // ComputerPlayer opens the computer's turn, and every swapimag in these tests comes after
        // such a call. HumanPlayer hands the turn back, so that a following Rowclicks acts as the
        // human's shot again.
        window.ComputerPlayer();
        for (const Cell cell : humanShip(s)) window.swapimag(std::int16_t(cell.row), std::int16_t(cell.column));
        window.HumanPlayer();
    }
    // Fires straight through Rowclicks, so the computer gets no answering shots and the human's
    // fleet stays as dealt.
    void humanSinks(int s) {
        for (const Cell cell : computerShip(s))
            window.Rowclicks(std::int16_t(cell.row), std::int16_t(cell.column), window.kBoard);
    }
    void loseTheGame() {
        for (int s = 0; s < 6; ++s) computerSinks(s);
    }
    void winTheGame() {
        for (int s = 0; s < 6; ++s) humanSinks(s);
    }

    // The label and the logo share the message area, so both being visible at once is a broken
    // state. Both being hidden is allowed, and is what a finished game shows.
    bool labelAndLogoBothUp() const { return window.lblMessage.Visible && window.img_qxlogo.Visible; }

    // Everything a shot could change that the player can see or the game remembers.
    struct Snapshot {
        // The boards are copied whole, with the placed codes beside the present ones, so a later
        // change to the window cannot reach into an earlier snapshot.
        KBoard kBoard;
        FedBoard fedBoard;
        std::vector<int> hits;
        int kSunk, fedSunk, gameOver;
        std::vector<ui::PictureRef> pictures;
        bool label, logo;
        std::string caption;
        ui::Colour colour;
        // The defaulted comparison covers every member, so a field added here is compared without
        // further work. Sounds are not part of it and the tests check them separately.
        bool operator==(const Snapshot&) const = default;
    };
    Snapshot snapshot() {
        // The values follow the order in which the members are declared, so the two must be
        // changed together. The empty braces stand for the vectors filled below.
        Snapshot s{window.kBoard,
                   window.fedBoard,
                   {},
                   window.kSunk,
                   window.fedSunk,
                   window.gameOver,
                   {},
                   window.lblMessage.Visible,
                   window.img_qxlogo.Visible,
                   window.lblMessage.Caption,
                   window.lblMessage.ForeColor};
        // Hits alternate computer, human for each ship, twelve numbers in all. The order matters
        // only in being the same for every snapshot.
        for (int i = 0; i < 6; ++i) {
            s.hits.push_back(window.kFleet[i].hitsTaken);
            s.hits.push_back(window.fedFleet[i].hitsTaken);
        }
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 8; ++c) {
                s.pictures.push_back(target(r, c).Picture);
                s.pictures.push_back(human(r, c).Picture);
            }
        // With two pictures for each of the 64 cells, this one makes 129. It is what tells the
        // win, lose and blank message areas apart.
        s.pictures.push_back(window.img_messagearea.Picture);
        return s;
    }

    // Must stay declared before the window, which is constructed with it. Members are destroyed in
    // reverse, so the services also outlive the window.
    RecordingServices services;
    frmMain window{services};
};

// ---- The human's shot ----

TEST_F(Duel, HumanShotOutcomes) {
    // Taken is what Rowclicks should return; code and picture are what the cell should hold
    // afterwards. In the debris case the code is still kHit, because sinking a computer ship
    // changes its pictures and not its codes.
    struct Case {
        const char* name;
        std::vector<Cell> earlier;  // shots fired before, in order
        Cell shot;
        bool taken;
        std::int16_t code;
        const char* picture;
        const char* sound;
    };
    const std::vector<Case> cases = {
        {"open water", {}, {4, 1}, true, kMiss, "miss_img", "MISSSND"},
        {"first hit on a ship", {}, {0, 0}, true, kHit, "hit_img", "HITSND"},
        {"a miss again", {{4, 1}}, {4, 1}, false, kMiss, "miss_img", "BADGUESSSND"},
        {"a hit section again", {{0, 0}}, {0, 0}, false, kHit, "hit_img", "BADGUESSSND"},
        {"debris of a sunk ship", {{0, 0}, {0, 1}}, {0, 1}, false, kHit, "img_debris2", "BADGUESSSND"},
    };
    for (const bool soundOn : {true, false})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (soundOn ? ", sound on" : ", sound off"));
            deal();
            if (!soundOn) window.cmdMute_Click();
            for (const Cell e : c.earlier) window.Rowclicks(std::int16_t(e.row), std::int16_t(e.column), window.kBoard);
            // Any message of the last turn comes down with the next click, taken or not.
            window.lblMessage.Caption = "YOUR FRIGATE WAS DESTROYED!";
            window.lblMessage.Visible = true;
            window.img_qxlogo.Visible = false;
            services.played.clear();
            // Taken after the message is put up by hand and the earlier sounds are cleared, so the
            // only differences left to find are those made by the shot under test.
            Snapshot before = snapshot();

            const bool taken = window.Rowclicks(std::int16_t(c.shot.row), std::int16_t(c.shot.column), window.kBoard);

            EXPECT_EQ(taken, c.taken);
            EXPECT_EQ(window.kBoard[c.shot.row][c.shot.column][0], c.code);
            EXPECT_EQ(target(c.shot.row, c.shot.column).Picture, picture(c.picture));
            EXPECT_EQ(services.played, soundOn ? std::vector<std::string>{c.sound} : std::vector<std::string>{});
            EXPECT_FALSE(window.lblMessage.Visible);
            EXPECT_TRUE(window.img_qxlogo.Visible);
            // Only the debris case has two earlier shots, and those two sink the FRIGATE. In the
            // other cases at most one section has been hit, so no ship is down.
            EXPECT_EQ(window.kSunk, c.earlier.size() == 2 ? 1 : 0);
            EXPECT_EQ(window.gameOver, kFalse);
            if (!c.taken) {
                Snapshot after = snapshot();
                // Even a refused click takes the old message down, so these two flags are copied
                // across before comparing. All else must match, including the caption, which is
                // hidden but not erased.
                before.label = after.label, before.logo = after.logo;
                EXPECT_TRUE(after == before) << "a refused shot changes nothing";
            }
        }
}

TEST_F(Duel, SinkingAShipAnnouncesItInYellowAndLeavesDebris) {
    for (int s = 0; s < 6; ++s) {
        deal();
        // Built after deal from the ship's own name, giving for example YOU JUST DESTROYED A
        // TURVASH FRIGATE!
        const std::string caption = "YOU JUST DESTROYED A TURVASH " + window.kFleet[s].nameText + "!";
        SCOPED_TRACE(caption);
        const auto cells = computerShip(s);
        EXPECT_TRUE(window.Rowclicks(std::int16_t(cells[0].row), std::int16_t(cells[0].column), window.kBoard));
        EXPECT_FALSE(window.lblMessage.Visible) << "a first hit is not announced";
        EXPECT_TRUE(window.Rowclicks(std::int16_t(cells[1].row), std::int16_t(cells[1].column), window.kBoard));

        EXPECT_EQ(window.lblMessage.Caption, caption);
        // Red is the lowest byte of a colour and green the next, so 0x0000FFFF is full red and
        // green, which is yellow. The human's losses use 0x000000C0, a darker red alone.
        EXPECT_EQ(window.lblMessage.ForeColor, 0x0000FFFFu);
        EXPECT_TRUE(window.lblMessage.Visible);
        EXPECT_FALSE(window.img_qxlogo.Visible);
        // Two shots give two sounds: the sinking shot plays the explosion in place of the hit
        // sound, not after it.
        EXPECT_EQ(services.played, (std::vector<std::string>{"HITSND", "EXPLOSIONSND"}));
        EXPECT_EQ(window.kSunk, 1);
        EXPECT_EQ(window.kFleet[s].hitsTaken, 2);
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 8; ++c) {
                // Element 0 can no longer tell the ship, as both sections now hold kHit, so the
                // cells are found by their placed code.
                const bool ofShip = window.kBoard[r][c][1] == s + 2;
                EXPECT_EQ(target(r, c).Picture, ofShip ? picture("img_debris2") : nullptr) << r << "," << c;
                if (ofShip) {
                    EXPECT_EQ(window.kBoard[r][c][0], kHit) << "a sunk ship's cells keep code 1";
                }
            }
        EXPECT_EQ(window.gameOver, kFalse);
    }
}

TEST_F(Duel, TheSixthKillWinsAndTheComputerDoesNotAnswer) {
    // These five ships go down without any answer from the computer. The next click is the first
    // to be answered, and it leaves the human one shot from winning.
    for (int s = 0; s < 5; ++s) humanSinks(s);
    const Cell first = computerShip(5)[0], last = computerShip(5)[1];
    clickCell(first.row, first.column);
    services.played.clear();
    // Copied after the computer's answer to the first click, so any difference later could only
    // come from a shot fired after the winning one.
    const FedBoard before = window.fedBoard;

    clickCell(last.row, last.column);

    EXPECT_EQ(window.gameOver, kTrue);
    EXPECT_EQ(window.kSunk, 6);
    EXPECT_EQ(window.img_messagearea.Picture, picture("img_win"));
    EXPECT_FALSE(window.lblMessage.Visible) << "the last kill's caption is never seen";
    EXPECT_FALSE(window.img_qxlogo.Visible);
    EXPECT_EQ(services.played, std::vector<std::string>{"EXPLOSIONSND"});
    EXPECT_EQ(target(first.row, first.column).Picture, picture("img_debris2"));
    EXPECT_EQ(target(last.row, last.column).Picture, picture("img_debris2"));
    EXPECT_EQ(window.fedBoard, before) << "the computer does not fire after losing";
    // A won game uncovers nothing: every enemy section was hit, and no sprite shows.
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) {
            const auto& shown = target(r, c).Picture;
            // No cell may show any sprite of any ship, not just its own. Empty sprite slots are
            // skipped because there is no picture to compare.
            for (int s = 0; s < 6; ++s)
                for (const ui::Image* sprite : window.kSprites[s])
                    if (sprite) {
                        EXPECT_NE(shown, sprite->Picture) << r << "," << c;
                    }
        }
}

// ---- Routing a click ----

TEST_F(Duel, EveryTargetCellFiresAtItsOwnRowAndColumnAndIsAnswered) {
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) {
            SCOPED_TRACE(std::to_string(r) + "," + std::to_string(c));
            deal();
            const KBoard kBefore = window.kBoard;
            const FedBoard fedBefore = window.fedBoard;
            clickCell(r, c);
            int changed = 0, answered = 0;
            for (int rr = 0; rr < 8; ++rr)
                for (int cc = 0; cc < 8; ++cc) {
                    // Exactly one changed cell, together with the check on the clicked cell below,
                    // proves that the click reached that cell and no other.
                    changed += window.kBoard[rr][cc][0] != kBefore[rr][cc][0];
                    answered += window.fedBoard[rr][cc][0] != fedBefore[rr][cc][0];
                }
            EXPECT_NE(window.kBoard[r][c][0], kBefore[r][c][0]);
            EXPECT_EQ(changed, 1);
            // One changed cell means one shot here only because the fleet is fresh: every human
            // ship has at least two cells, so a first shot cannot sink one and recode its other
            // sections.
            EXPECT_EQ(answered, 1) << "every accepted shot gets one shot back";
            EXPECT_EQ(window.activeRows[r], window.targetRows()[r]);
        }
}

TEST_F(Duel, ARefusedShotGetsNoAnswer) {
    clickCell(4, 1);
    const FedBoard afterFirst = window.fedBoard;
    services.played.clear();
    // The same cell again, now a miss, so the window must refuse it and leave the turn with the
    // human.
    clickCell(4, 1);
    EXPECT_EQ(window.fedBoard, afterFirst);
    EXPECT_EQ(services.played, std::vector<std::string>{"BADGUESSSND"});
}

// ---- The computer's shot ----

TEST_F(Duel, ComputerShotOutcomes) {
    struct Case {
        const char* name;
        Cell shot;
        std::int16_t codeBefore;  // kept as placed when -2
        std::int16_t codeAfter;
        const char* picture;  // nullptr: the picture the cell had
    };
    const std::vector<Case> cases = {
        {"open water", {3, 3}, -2, kMiss, "miss_img"},
        {"a section of a ship still afloat", {0, 1}, -2, kHit, "hit_img"},
        {"a miss", {3, 3}, kMiss, kMiss, nullptr},
        {"a hit section", {0, 1}, kHit, kHit, nullptr},
        {"wreckage", {0, 1}, kSunkSection, kSunkSection, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        deal();
        // Writes only the code, leaving the picture and the hit count as dealt. A cell marked kHit
        // this way still shows its ship, so the test would notice if the shot redrew or counted
        // it.
        if (c.codeBefore != -2) window.fedBoard[c.shot.row][c.shot.column][0] = c.codeBefore;
        // The human's kill message is up; a shot that sinks nothing leaves it.
        window.Rowclicks(0, 0, window.kBoard);
        window.Rowclicks(0, 1, window.kBoard);
        services.played.clear();
        Snapshot before = snapshot();

        // The target is named outright, so the outcome does not depend on where the computer would
        // choose to fire.
        window.ComputerPlayer();
        window.swapimag(std::int16_t(c.shot.row), std::int16_t(c.shot.column));
        window.HumanPlayer();

        Snapshot after = snapshot();
        EXPECT_EQ(window.fedBoard[c.shot.row][c.shot.column][0], c.codeAfter);
        if (c.picture) {
            EXPECT_EQ(human(c.shot.row, c.shot.column).Picture, picture(c.picture));
        }
        EXPECT_TRUE(services.played.empty()) << "the computer's shots are silent";
        EXPECT_EQ(after.caption, "YOU JUST DESTROYED A TURVASH FRIGATE!");
        EXPECT_TRUE(after.label);
        EXPECT_FALSE(after.logo);
        EXPECT_EQ(window.fedSunk, 0);
        // Only the shot at a section still afloat adds a hit. The hit section case also ends at
        // kHit, but its code was put there by hand, so the count stays at zero.
        EXPECT_EQ(window.fedFleet[0].hitsTaken, c.codeAfter == kHit && c.codeBefore == -2 ? 1 : 0);
        if (!c.picture) {
            EXPECT_TRUE(after == before) << "a shot at a cell fired at before changes nothing";
        }
    }
}

TEST_F(Duel, SinkingAHumanShipAnnouncesItInRedAndLeavesWreckage) {
    for (int s = 0; s < 6; ++s) {
        deal();
        // The human's names carry their own verb, as in LIGHT CRUISER WAS, which is why only
        // DESTROYED! is added after them.
        const std::string caption = "YOUR " + window.fedFleet[s].nameText + " DESTROYED!";
        SCOPED_TRACE(caption);
        const auto cells = humanShip(s);
        EXPECT_EQ(cells.size(), s == 0 || s == 4 ? 3u : 2u);
        window.ComputerPlayer();
        // Stops one section short, so the sinking shot can be checked on its own. A ship of three
        // cells takes two hits here and a ship of two takes one.
        for (std::size_t i = 0; i + 1 < cells.size(); ++i) {
            window.swapimag(std::int16_t(cells[i].row), std::int16_t(cells[i].column));
            EXPECT_FALSE(window.lblMessage.Visible) << "hit " << i + 1 << " of " << cells.size() << " sinks nothing";
            EXPECT_EQ(human(cells[i].row, cells[i].column).Picture, picture("hit_img"));
        }
        window.swapimag(std::int16_t(cells.back().row), std::int16_t(cells.back().column));

        EXPECT_EQ(window.lblMessage.Caption, caption);
        EXPECT_EQ(window.lblMessage.ForeColor, 0x000000C0u);
        EXPECT_TRUE(window.lblMessage.Visible);
        EXPECT_FALSE(window.img_qxlogo.Visible);
        EXPECT_EQ(window.fedSunk, 1);
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 8; ++c)
                if (window.fedBoard[r][c][1] == s + 2) {
                    // Sinking recodes the whole ship, the sections hit earlier included. The
                    // computer's sunk ships keep kHit instead, so code that looks for wrecks must
                    // treat the two boards differently.
                    EXPECT_EQ(window.fedBoard[r][c][0], kSunkSection) << r << "," << c;
                    EXPECT_EQ(human(r, c).Picture, picture("img_debris1")) << r << "," << c;
                } else {
                    EXPECT_NE(window.fedBoard[r][c][0], kSunkSection) << r << "," << c;
                }
        EXPECT_TRUE(services.played.empty());
        EXPECT_EQ(window.gameOver, kFalse);
    }
}

TEST_F(Duel, TheSixthLossEndsTheGameAndUncoversTheSurvivors) {
    // The human has sunk the FRIGATE, hit the WAR CRUISER once and missed once.
    humanSinks(0);
    // With the sunk FRIGATE, this hit and the miss after it give the board debris, a hit and a
    // miss, none of which the reveal may paint over.
    window.Rowclicks(5, 2, window.kBoard);
    window.Rowclicks(4, 1, window.kBoard);
    for (int s = 0; s < 5; ++s) computerSinks(s);
    EXPECT_EQ(window.gameOver, kFalse);
    // The last ship is not sunk through computerSinks, because that ends with HumanPlayer. Without
    // it, the check on the active rows below can only pass if the reveal itself has switched them.
    window.ComputerPlayer();
    const auto last = humanShip(5);
    window.swapimag(std::int16_t(last[0].row), std::int16_t(last[0].column));
    window.swapimag(std::int16_t(last[1].row), std::int16_t(last[1].column));

    EXPECT_EQ(window.gameOver, kTrue);
    EXPECT_EQ(window.fedSunk, 6);
    EXPECT_EQ(window.img_messagearea.Picture, picture("img_lose"));
    EXPECT_FALSE(window.lblMessage.Visible);
    EXPECT_FALSE(window.img_qxlogo.Visible);
    for (const Cell cell : last) {
        EXPECT_EQ(window.fedBoard[cell.row][cell.column][0], kSunkSection);
        EXPECT_EQ(human(cell.row, cell.column).Picture, picture("img_debris1"));
    }
    EXPECT_EQ(window.activeRows[0], &window.Row1) << "the reveal points the rows at the target board";

    // What the target board shows now: hits, debris and misses as they were, the rest uncovered.
    struct Shown {
        Cell cell;
        const char* picture;  // nullptr: empty
    };
    // The upper section of a vertical ship has sprite slot 2 for every ship, yet its picture name
    // ends in 1b for the DREADNOUGHT and 2b for the BATTLECRUISER and ESCORT. The names here
    // follow the slots, not a common numbering.
    const std::vector<Shown> shown = {
        {{0, 0}, "img_debris2"}, {{0, 1}, "img_debris2"},  // FRIGATE, sunk
        {{2, 0}, "imgk2_2b"},    {{3, 0}, "imgk2_1b"},     // BATTLECRUISER, vertical
        {{5, 2}, "hit_img"},     {{5, 3}, "imgk3_2"},      // WAR CRUISER, hit once
        {{1, 5}, "imgk4_1b"},    {{2, 5}, "imgk4_2b"},     // DREADNOUGHT, vertical
        {{7, 4}, "imgk5_1"},     {{7, 5}, "imgk5_2"},      // BATTLESHIP
        {{4, 7}, "imgk6_2b"},    {{5, 7}, "imgk6_1b"},     // ESCORT, vertical
        {{4, 1}, "miss_img"},    {{3, 3}, nullptr},        // a miss, untouched water
    };
    for (const Shown& s : shown) {
        SCOPED_TRACE(std::to_string(s.cell.row) + "," + std::to_string(s.cell.column));
        EXPECT_EQ(target(s.cell.row, s.cell.column).Picture, s.picture ? picture(s.picture) : nullptr);
    }
    // The WAR CRUISER is ship 2, so its unhit section keeps code 4 although its sprite is now
    // visible.
    EXPECT_EQ(window.kBoard[5][3][0], 4) << "the reveal changes no code";
}

TEST_F(Duel, TheLossMessageReplacesTheKillMessageOfTheSameTurn) {
    // The human has hit the WAR CRUISER once; the computer has hit the LIGHT CRUISER once and
    // its only open neighbour is the ship's other section.
    window.Rowclicks(5, 2, window.kBoard);
    window.ComputerPlayer();
    // A hit at (2,0) followed by misses at (1,0) and (2,1) leaves (3,0) as the only open
    // neighbour, since column 0 is the edge. The computer's next shot must therefore sink the
    // ship.
    window.swapimag(2, 0);
    window.swapimag(1, 0);
    window.swapimag(2, 1);
    window.HumanPlayer();

    // One click does both: it sinks the WAR CRUISER, and the answer sinks the LIGHT CRUISER. The
    // computer fires second, so its message is the one left standing.
    clickCell(5, 3);

    EXPECT_EQ(window.kSunk, 1);
    EXPECT_EQ(window.fedSunk, 1);
    EXPECT_EQ(window.lblMessage.Caption, "YOUR LIGHT CRUISER WAS DESTROYED!");
    EXPECT_EQ(window.lblMessage.ForeColor, 0x000000C0u);
    EXPECT_TRUE(window.lblMessage.Visible);
    EXPECT_FALSE(window.img_qxlogo.Visible);

    // And the human's next click takes it down.
    clickCell(6, 6);
    // The click at (6,6) is a miss, and the computer's answer cannot put up a new message, because
    // no other human ship has been hit yet.
    EXPECT_FALSE(window.lblMessage.Visible);
    EXPECT_TRUE(window.img_qxlogo.Visible);
}

// ---- A finished game ----

TEST_F(Duel, AFinishedGameStandsStillAndANewGameUndoesIt) {
    for (const bool won : {true, false}) {
        SCOPED_TRACE(won ? "won" : "lost");
        deal();
        window.Rowclicks(3, 3, window.kBoard);  // a miss, so a lost game shows one
        if (won)
            winTheGame();
        else
            loseTheGame();
        ASSERT_EQ(window.gameOver, kTrue);
        EXPECT_EQ(window.img_messagearea.Picture, picture(won ? "img_win" : "img_lose"));
        EXPECT_FALSE(labelAndLogoBothUp());

        services.played.clear();
        const Snapshot frozen = snapshot();
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 8; ++c) clickCell(r, c);
        // Called directly as well, since the clicks above might be stopped before they ever reach
        // the computer's turn.
        window.computermove();
        EXPECT_TRUE(snapshot() == frozen) << "clicks on the board after the end change nothing";
        EXPECT_TRUE(services.played.empty());

        // Goes through the button and not through deal, so the fleets now lie wherever the window
        // placed them. The checks that follow compare codes and pictures with each other and never
        // name a ship's place.
        window.click(20 + 69, 74 + 15);  // NEW GAME
        EXPECT_EQ(window.gameOver, kFalse);
        EXPECT_EQ(window.kSunk, 0);
        EXPECT_EQ(window.fedSunk, 0);
        EXPECT_EQ(window.targetFound, kFalse);
        for (int s = 0; s < 6; ++s) {
            EXPECT_EQ(window.kFleet[s].hitsTaken, 0);
            EXPECT_EQ(window.fedFleet[s].hitsTaken, 0);
        }
        EXPECT_EQ(window.img_messagearea.Picture, picture("imgBlank"));
        EXPECT_FALSE(window.lblMessage.Visible);
        EXPECT_TRUE(window.img_qxlogo.Visible);
        for (int r = 0; r < 8; ++r) {
            EXPECT_EQ(window.activeRows[r], window.targetRows()[r]);
            for (int c = 0; c < 8; ++c) {
                // Present and placed codes agree only where nothing has been fired at, so this
                // shows that no shot of the old game is left.
                EXPECT_EQ(window.kBoard[r][c][0], window.kBoard[r][c][1]);
                EXPECT_EQ(window.fedBoard[r][c][0], window.fedBoard[r][c][1]);
                EXPECT_EQ(target(r, c).Picture, nullptr);
                EXPECT_EQ(human(r, c).Picture != nullptr, window.fedBoard[r][c][0] >= 2);
            }
        }
        // And the board takes shots again.
        const FedBoard before = window.fedBoard;
        clickCell(3, 3);
        // The cell may hold water or a ship after this deal; either way an accepted shot moves its
        // present code away from the placed one.
        EXPECT_NE(window.kBoard[3][3][0], window.kBoard[3][3][1]);
        EXPECT_NE(window.fedBoard, before);
    }
}

}  // namespace
