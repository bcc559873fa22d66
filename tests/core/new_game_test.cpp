// Dealing a game: the state a new game sets up, where placement puts the fleets and how it draws
// them, the random source, and which grid the active rows address.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "game/frmMain.h"
#include "support/recording_services.h"

namespace {

// Deals games on a loaded window and checks what each deal leaves in the counters, the two boards
// and the pictures of the cells. Layer 0 of a board holds a cell's state and layer 1 its ship
// code, and a deal makes them equal. shipCells turns layer 1 back into a ship's cells, from which
// the tests work out its direction and the sections it should show. Placement is random, so its
// rules are checked over hundreds or thousands of deals, with deal() moving the clock before each
// one.
struct Placed {
    int row, column;
};

// The cells of ship s in board order (top to bottom, left to right), from the ship codes of layer 1.
template <std::size_t Layers>
std::vector<Placed> shipCells(const Board<Layers>& board, int ship) {
    std::vector<Placed> cells;
    // Scanning by row and then by column returns a ship's cells in section order, which the
    // callers rely on when they use the position in the vector as the section. Ships 0 to 5 have
    // codes 2 to 7. A ship that is not on the board gives an empty vector, so front() needs a
    // check beforehand.
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c)
            if (board[r][c][1] == ship + kFirstShipCode) cells.push_back({r, c});
    return cells;
}

class NewGame : public ::testing::Test {
protected:
    // load() already deals a first game, so a test's own deal() always replaces an earlier one.
    void SetUp() override { window.load(); }
    // A clock that moves between deals, as a real one would between clicks.
    void deal() {
        // The clock has to move before the click, because the deal draws its random numbers while
        // the click is handled.
        services.timeOfDayReading += 7919;
        window.cmdStartGame_Click();
    }
    RecordingServices services;
    frmMain window{services};
};

TEST_F(NewGame, SetsLimitsCountersFlagsAndTables) {
    // Every value is first set to something a new game must not keep, so that the checks below
    // cannot pass merely on what load() left behind.
    window.kSunk = 3;
    window.fedSunk = 2;
    window.gameOver = kTrue;
    window.targetFound = kTrue;
    window.soundOn = kFalse;
    window.kFleet[2].hitsTaken = 2;
    window.lblMessage.Visible = true;
    window.img_qxlogo.Visible = false;
    window.img_messagearea.Picture = window.media().picture("img_lose");
    deal();

    // These three are the highest valid indexes, not counts: six ships and eight rows and columns,
    // all counted from 0.
    EXPECT_EQ(window.lastShip, 5);
    EXPECT_EQ(window.lastRow, 7);
    EXPECT_EQ(window.lastCol, 7);
    EXPECT_EQ(window.kSunk, 0);
    EXPECT_EQ(window.fedSunk, 0);
    EXPECT_EQ(window.gameOver, kFalse);
    EXPECT_EQ(window.targetFound, kFalse);
    // A new game switches the sound back on, even for a player who had muted it.
    EXPECT_EQ(window.soundOn, kTrue);
    EXPECT_FALSE(window.lblMessage.Visible);
    EXPECT_TRUE(window.img_qxlogo.Visible);
    EXPECT_EQ(window.img_messagearea.Picture, window.media().picture("imgBlank"));

    // The first number is the ship's extent, one less than its length in cells: 2 for the
    // three-cell ships 0 and 4, 1 for the others. The human's names carry their verb because
    // "SHUTTLES" needs a plural one; the computer's names below have none.
    const std::array<std::pair<int, const char*>, 6> fed = {{{2, "FRIGATE WAS"},
                                                             {1, "LIGHT CRUISER WAS"},
                                                             {1, "BATTLECRUISER WAS"},
                                                             {1, "DESTROYER WAS"},
                                                             {2, "HEAVY DREADNOUGHT WAS"},
                                                             {1, "SHUTTLES WERE"}}};
    const std::array<const char*, 6> k = {"FRIGATE",     "BATTLECRUISER", "WAR CRUISER",
                                          "DREADNOUGHT", "BATTLESHIP",    "ESCORT"};
    for (int s = 0; s < 6; ++s) {
        EXPECT_EQ(window.fedFleet[s].extent, fed[s].first);
        EXPECT_EQ(window.fedFleet[s].nameText, fed[s].second);
        EXPECT_EQ(window.kFleet[s].extent, 1);
        EXPECT_EQ(window.kFleet[s].nameText, k[s]);
        for (const Fleet* fleet : {&window.fedFleet, &window.kFleet}) {
            EXPECT_EQ((*fleet)[s].hitsTaken, 0);
            EXPECT_EQ((*fleet)[s].shipNumber, s);
        }
    }
}

TEST_F(NewGame, EveryDealPlacesBothFleetsByTheRules) {
    // Cells per ship code: the human's ships are 3, 2, 2, 2, 3 and 2 long, the computer's all 2.
    const std::map<int, int> fedLengths = {{2, 3}, {3, 2}, {4, 2}, {5, 2}, {6, 3}, {7, 2}};
    const std::map<int, int> kLengths = {{2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}, {7, 2}};
    for (int deal = 0; deal < 2000; ++deal) {
        // The loop counter hides the method of the same name, hence this->.
        this->deal();
        for (const bool human : {true, false}) {
            std::map<int, int> lengths;
            for (int r = 0; r < 8; ++r)
                for (int c = 0; c < 8; ++c) {
                    const int state = human ? window.fedBoard[r][c][0] : window.kBoard[r][c][0];
                    const int ship = human ? window.fedBoard[r][c][1] : window.kBoard[r][c][1];
                    // ASSERT leaves the test at the first bad cell, rather than repeating the
                    // failure for thousands of deals.
                    ASSERT_EQ(state, ship) << "layer 0 and layer 1 differ after a deal";
                    ASSERT_TRUE(ship == kOpenWater || (ship >= 2 && ship <= 7));
                    if (ship != kOpenWater) ++lengths[ship];
                }
            // A cell holds one code, so overlapping ships would show up here as a ship that is too
            // short. The check must come before the loop below: it guarantees that every ship has
            // cells, without which front() and back() would be undefined.
            ASSERT_EQ(lengths, human ? fedLengths : kLengths);

            for (int s = 0; s < 6; ++s) {
                const auto cells = human ? shipCells(window.fedBoard, s) : shipCells(window.kBoard, s);
                // Every ship has at least two cells, so equal rows at both ends can only mean a
                // horizontal ship.
                const bool horizontal = cells.front().row == cells.back().row;
                for (std::size_t k = 0; k < cells.size(); ++k) {
                    // Each ship is one straight unbroken run...
                    ASSERT_EQ(cells[k].row, horizontal ? cells[0].row : cells[0].row + int(k));
                    ASSERT_EQ(cells[k].column, horizontal ? cells[0].column + int(k) : cells[0].column);
                }
                // ...that never reaches the last index along its length.
                ASSERT_LE(horizontal ? cells.back().column : cells.back().row, 6);
            }
        }
    }
}

TEST_F(NewGame, PlacementReachesEveryAllowedSpot) {
    // Over many deals every cell but (7, 7) holds a ship some time, and ships lie both ways.
    std::set<std::pair<int, int>> used;
    int horizontal = 0, vertical = 0;
    for (int deal = 0; deal < 3000; ++deal) {
        this->deal();
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 8; ++c)
                if (window.kBoard[r][c][1] != kOpenWater) used.insert({r, c});
        // Ship 0 alone is counted for direction, giving one count per deal. It has two cells, so
        // comparing their rows settles it.
        const auto cells = shipCells(window.kBoard, 0);
        (cells[0].row == cells[1].row ? horizontal : vertical)++;
    }
    // 64 cells less (7, 7). A horizontal ship ends at column 6 at the latest and a vertical one at
    // row 6, so neither can cover that corner, though both may lie along the last row or column.
    EXPECT_EQ(used.size(), 63u);
    EXPECT_FALSE(used.count({7, 7}));
    // An even choice would put each count near 1500 of the 3000, so this bound leaves ample room
    // for chance.
    EXPECT_GT(horizontal, 1000);
    EXPECT_GT(vertical, 1000);
}

TEST_F(NewGame, HumanFleetIsDrawnSectionBySectionOnTheRightGrid) {
    std::set<std::pair<int, bool>> seen;  // (ship, horizontal) combinations met
    for (int deal = 0; deal < 300; ++deal) {
        this->deal();
        const auto humanRows = window.humanRows();
        for (int s = 0; s < 6; ++s) {
            const auto cells = shipCells(window.fedBoard, s);
            const bool horizontal = cells.front().row == cells.back().row;
            seen.insert({s, horizontal});
            const int extent = window.fedFleet[s].extent;
            for (std::size_t k = 0; k < cells.size(); ++k) {
                // The sprite table lists the horizontal sections first and the vertical ones after
                // them. With extent 2 a ship uses 0, 1, 2 lying and 3, 4, 5 standing; with extent
                // 1 it uses 0, 1 and 2, 3.
                const int section = horizontal ? int(k) : extent + 1 + int(k);
                const ui::Image& cell = (*humanRows[cells[k].row])(std::int16_t(cells[k].column));
                ASSERT_EQ(cell.Picture, window.fedSprites[s][section]->Picture)
                    << "ship " << s << " section " << section;
            }
        }
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 8; ++c) {
                const bool ship = window.fedBoard[r][c][1] != kOpenWater;
                // Works both ways: each ship cell has a picture, and each water cell has none left
                // over from the deal before.
                ASSERT_EQ(bool((*humanRows[r])(std::int16_t(c)).Picture), ship);
                // The target grid shows nothing of the computer's fleet.
                ASSERT_FALSE((*window.targetRows()[r])(std::int16_t(c)).Picture);
            }
    }
    // Six ships in two directions. Without this count, a ship that never stood upright would leave
    // half of its sections untested.
    EXPECT_EQ(seen.size(), 12u);
}

TEST_F(NewGame, SpriteTablesNameTheSectionsInDrawingOrder) {
    // Ship 0 of the human's fleet reads engines, hull, saucer: left to right, and top to bottom.
    const std::array<const char*, 6> ship0 = {"imgfed1_1",  "imgfed1_2",  "imgfed1_3",
                                              "imgfed1_1b", "imgfed1_2b", "imgfed1_3b"};
    for (int section = 0; section < 6; ++section) EXPECT_EQ(window.fedSprites[0][section]->name, ship0[section]);
    // Where the turned pictures go in another order, the table says so.
    EXPECT_EQ(window.fedSprites[3][2]->name, "imgfed4_2b");
    // Slot 3 is the top cell when this three-cell ship stands upright, and it holds the third
    // turned picture, not the first. For the two-cell ships around it, the upright sections start
    // at slot 2.
    EXPECT_EQ(window.fedSprites[4][3]->name, "imgfed5_3b");
    EXPECT_EQ(window.kSprites[0][2]->name, "imgk1_2b");
    EXPECT_EQ(window.fedSprites[5][1]->name, "imgfed6");
    // Slots past a two-cell ship's four sections stay empty.
    EXPECT_EQ(window.kSprites[2][4], nullptr);
    // A two-cell ship uses slots 0 to 3, so 4 and 5 are null and must not be dereferenced.
    EXPECT_EQ(window.fedSprites[1][5], nullptr);
}

TEST_F(NewGame, ComputerFleetRecordsItsSectionsInLayerTwo) {
    for (int deal = 0; deal < 300; ++deal) {
        this->deal();
        for (int s = 0; s < 6; ++s) {
            const auto cells = shipCells(window.kBoard, s);
            const bool horizontal = cells[0].row == cells[1].row;
            // The same numbering as in the sprite table: a two-cell ship has sections 0 and 1 when
            // horizontal, 2 and 3 when vertical.
            EXPECT_EQ(window.kBoard[cells[0].row][cells[0].column][2], horizontal ? 0 : 2);
            EXPECT_EQ(window.kBoard[cells[1].row][cells[1].column][2], horizontal ? 1 : 3);
        }
    }
}

TEST_F(NewGame, DiscardsTheGameInProgress) {
    // Leave marks of a game on both grids and boards.
    const ui::PictureRef& miss = window.media().picture("miss_img");
    window.Row3(4).Picture = miss;
    window.Row5_b(2).Picture = window.media().picture("img_debris1");
    window.kBoard[2][4][0] = kMiss;
    window.fedBoard[0][0][0] = kSunkSection;
    // A copy, not a reference, since the deal overwrites window.fedBoard.
    const FedBoard before = window.fedBoard;
    deal();
    EXPECT_FALSE(window.Row3(4).Picture);
    EXPECT_NE(window.fedBoard, before) << "a new deal puts the fleet somewhere else";
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) {
            EXPECT_NE(window.fedBoard[r][c][0], kSunkSection);
            EXPECT_NE(window.kBoard[r][c][0], kMiss);
            const ui::PictureRef& picture = (*window.humanRows()[r])(std::int16_t(c)).Picture;
            // An empty cell stops at !picture, so the name is read only where there is a picture.
            // The debris set above must have given way to nothing or to a ship.
            EXPECT_TRUE(!picture || picture->name.starts_with("imgfed"));
        }
}

TEST_F(NewGame, ActiveRowsAddressTheGridTheySay) {
    EXPECT_EQ(window.activeRows[0], &window.Row1) << "between events the target grid is addressed";
    // HumanPlayer() points the active rows at the target grid and ComputerPlayer() at the human's
    // own, the _b rows. Calling both shows that the later call decides.
    window.HumanPlayer();
    window.ComputerPlayer();
    EXPECT_EQ(window.activeRows[3], &window.Row4_b);
    (*window.activeRows[3])(5).Picture = window.media().picture("hit_img");
    // The active rows are pointers to the window's own rows, so a picture set through them appears
    // in the control itself, and only on the grid addressed.
    EXPECT_EQ(window.Row4_b(5).Picture, window.media().picture("hit_img"));
    EXPECT_FALSE(window.Row4(5).Picture);
    window.HumanPlayer();
    for (int r = 0; r < 8; ++r) EXPECT_EQ(window.activeRows[r], window.targetRows()[r]);
    // The array has an entry after the eight rows, and it stays null.
    EXPECT_EQ(window.activeRows[8], nullptr);
}

TEST_F(NewGame, RandCoversExactlyItsRange) {
    // The clock does not move here: folding it into the state must still vary the draws.
    for (const auto& [low, high] : {std::pair{0, 1}, std::pair{0, 7}, std::pair{-3, 3}, std::pair{5, 5}}) {
        std::map<int, int> counts;
        const int draws = 20000;
        for (int i = 0; i < draws; ++i) ++counts[window.Rand(low, high)];
        // The map is sorted by value. The right number of distinct values, together with the right
        // lowest and highest, proves that every value in the range came up and none outside it.
        EXPECT_EQ(int(counts.size()), high - low + 1);
        EXPECT_EQ(counts.begin()->first, low);
        EXPECT_EQ(counts.rbegin()->first, high);
        // Each count may differ from an even share by a fifth: for 0 to 7 that is 2500 give or
        // take 500. For 5 to 5 all 20000 draws must be 5.
        for (const auto& [value, count] : counts)
            EXPECT_NEAR(count, draws / (high - low + 1), draws / (high - low + 1) / 5) << value;
    }
}

TEST_F(NewGame, TwoDealsInOneClockTickDiffer) {
    // Calls the click handler directly, because deal() would move the clock reading and defeat the
    // test.
    window.cmdStartGame_Click();
    const KBoard first = window.kBoard;
    window.cmdStartGame_Click();
    EXPECT_NE(window.kBoard, first);
}

TEST(StartUp, LoadPlaysTheStartSoundAndDealsTheFirstGame) {
    // Uses its own services and window, as a plain TEST has no fixture, and looks at the sounds of
    // load() with nothing cleared beforehand.
    RecordingServices services;
    frmMain window(services);
    window.load();
    EXPECT_EQ(services.played, std::vector<std::string>{"STARTSND"});
    EXPECT_EQ(window.aniIndex1, 1);
    EXPECT_EQ(window.aniIndex2, 1);
    EXPECT_EQ(window.aniIndex3, 1);
    EXPECT_EQ(window.soundOn, kTrue);
    int shipCellsDrawn = 0;
    for (CellRow* row : window.humanRows())
        for (auto& cell : *row) shipCellsDrawn += bool(cell->Picture);
    // The lengths of the human's six ships added up: 3 + 2 + 2 + 2 + 3 + 2.
    EXPECT_EQ(shipCellsDrawn, 14);
}

}  // namespace
