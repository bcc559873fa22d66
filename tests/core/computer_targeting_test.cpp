// The computer's choice of target: the rules it follows around its hits, their order and
// tie-breaks, the board edges, and the blind shot when no rule applies.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <ostream>
#include <set>
#include <vector>

#include "game/frmMain.h"
#include "support/recording_services.h"

namespace {

// The defaulted comparison orders cells by row, then column, and also supplies ==. The set and map
// of the blind-shot test need the order; EXPECT_EQ needs the equality.
struct Cell {
    int row, column;
    auto operator<=>(const Cell&) const = default;
};
// Lets a failed check print a cell as "(3, 1)" rather than as raw bytes. It must stay in the same
// namespace as Cell, where argument-dependent lookup finds it.
std::ostream& operator<<(std::ostream& out, const Cell& cell) {
    return out << "(" << cell.row << ", " << cell.column << ")";
}

// A human's board drawn as eight rows: '.' untouched water, 's' an intact ship section, 'x' a hit
// on a ship still afloat, 'o' a miss, '#' wreckage of a sunk ship.
using Picture = std::array<const char*, 8>;

// Turns one drawn mark into the state code stored in layer 0 of a board cell. An unknown character
// falls through to open water, so a typing slip in a drawing goes unnoticed here.
std::int16_t codeOf(char mark) {
    switch (mark) {
        // Any code from 2 to 7 would pass isOpenCode(); 2 is also the value setBoard() writes to
        // layer 1 of each ship cell.
        case 's': return 2;
        case 'x': return kHit;
        case 'o': return kMiss;
        case '#': return kSunkSection;
        default: return kOpenWater;
    }
}

// Tells whether a cell may still be fired at: open water, or an intact section coded 2 to 7.
// firedAt() relies on a shot always moving a cell out of this set, whether it hits or misses.
bool isOpenCode(std::int16_t code) { return code == kOpenWater || (code >= 2 && code <= 7); }

// Rewrites the whole board, so one loaded window can serve many drawings in a row. It leaves
// targetFound, activeRows and the pictures on the target board as the previous turn left them.
void setBoard(frmMain& window, const Picture& picture) {
    // The unused rows and columns 8 and 9 look like open water, so a missing edge test would aim
    // off the board.
    for (auto& row : window.fedBoard)
        for (auto& cell : row) cell = {kOpenWater, kOpenWater};
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) {
            const std::int16_t code = codeOf(picture[r][c]);
            window.fedBoard[r][c][0] = code;
            // Ship cells belong to ship 0, three sections long, so one more hit sinks nothing.
            window.fedBoard[r][c][1] = code == kOpenWater || code == kMiss ? kOpenWater : 2;
        }
    // Hits from earlier turns would otherwise add up on ship 0, and a later shot at an 's' cell
    // could sink it although the drawing shows it afloat.
    window.fedFleet[0].hitsTaken = 0;
    for (CellRow* row : window.humanRows())
        for (auto& cell : *row) cell->Picture = nullptr;
}

// The cells the computer's last turn fired at: those that were open before it and are not now.
std::vector<Cell> firedAt(const FedBoard& before, const FedBoard& after) {
    // Compares layer 0 only, within the eight drawn rows and columns. A shot at a closed cell or
    // into the unused rows and columns 8 and 9 therefore adds nothing to the list, and turnOn()
    // reports it through its size check.
    std::vector<Cell> cells;
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c)
            if (isOpenCode(before[r][c][0]) && !isOpenCode(after[r][c][0])) cells.push_back({r, c});
    return cells;
}

class Targeting : public ::testing::Test {
protected:
    void SetUp() override { window.load(); }

    // Plays one computer turn on the board drawn and returns the cell it fired at.
    Cell turnOn(const Picture& picture) {
        setBoard(window, picture);
        // The copy has to be taken after the board is drawn and before the move; taken any
        // earlier, the drawing's own changes would be listed as shots.
        const FedBoard before = window.fedBoard;
        window.computermove();
        const auto fired = firedAt(before, window.fedBoard);
        EXPECT_EQ(fired.size(), 1u) << "one turn is one shot";
        // No board cell equals (-1, -1), so the caller's comparison fails as well, and front() is
        // never called on an empty list.
        return fired.empty() ? Cell{-1, -1} : fired.front();
    }

    // Compares the row pointers themselves, not what the rows hold. The window is const inside
    // this const method, so the cast is there to call targetRows() on it.
    bool addressesTargetBoard() const {
        auto& w = const_cast<frmMain&>(window);
        const auto rows = w.targetRows();
        for (std::size_t r = 0; r < 8; ++r)
            if (window.activeRows[r] != rows[r]) return false;
        return true;
    }

    // Must be declared before the window, which is constructed from it; members are built in this
    // order and destroyed in reverse.
    RecordingServices services;
    frmMain window{services};
};

struct TargetCase {
    const char* name;
    Picture board;
    Cell target;
};

// Read together, the cases fix one order: extend a row pair left, then right; extend a column pair
// up, then down; then try a lone hit's left, right, up and down. Lone hits are met column by
// column from the left, top to bottom. In the "passed over" case the hit at (7, 1) has misses
// left, right and above and the board edge below, so the scan goes on to (3, 5) and fires at its
// left, (3, 4).
TEST_F(Targeting, FollowsTheRulesInTheirOrder) {
    const std::vector<TargetCase> cases = {
        // The worked examples.
        {"a pair in a row is extended to the left first",
         {"........", "........", "........", "..xx....", "........", "........", "........", "........"},
         {3, 1}},
        {"a pair in a row whose left end is a miss is extended to the right",
         {"........", "........", "........", ".oxx....", "........", "........", "........", "........"},
         {3, 4}},
        {"a pair in a column is extended upward first",
         {"........", "........", ".....x..", ".....x..", "........", "........", "........", "........"},
         {1, 5}},
        {"a lone hit on the left edge: left is off the board, so right",
         {"........", "........", "........", "........", "........", "x.......", "........", "........"},
         {5, 1}},
        {"a lone hit in the top right corner: left",
         {".......x", "........", "........", "........", "........", "........", "........", "........"},
         {0, 6}},
        // Blocked lines.
        {"a pair against the left edge is extended to the right",
         {"........", "........", "........", "........", "xx......", "........", "........", "........"},
         {4, 2}},
        {"a pair against the top edge is extended downward",
         {"...x....", "...x....", "........", "........", "........", "........", "........", "........"},
         {2, 3}},
        {"a pair in a column whose top end is wreckage is extended downward",
         {"........", "........", "......#.", "......x.", "......x.", "........", "........", "........"},
         {5, 6}},
        {"a line blocked at both ends is given up for a single neighbour",
         {"........", "........", "........", "...oxxo.", "........", "........", "........", "........"},
         {2, 4}},
        // Corners and edges.
        {"top left corner: right",
         {"x.......", "........", "........", "........", "........", "........", "........", "........"},
         {0, 1}},
        {"top left corner, right fired at: down",
         {"xo......", "........", "........", "........", "........", "........", "........", "........"},
         {1, 0}},
        {"bottom right corner: left",
         {"........", "........", "........", "........", "........", "........", "........", ".......x"},
         {7, 6}},
        {"bottom left corner, right fired at: up",
         {"........", "........", "........", "........", "........", "........", "........", "xo......"},
         {6, 0}},
        {"right edge, left fired at: up",
         {"........", "........", "........", "......ox", "........", "........", "........", "........"},
         {2, 7}},
        {"bottom edge, left and right fired at: up",
         {"........", "........", "........", "........", "........", "........", "........", "...oxo.."},
         {6, 4}},
        {"top edge, left and right fired at: down",
         {"...oxo..", "........", "........", "........", "........", "........", "........", "........"},
         {1, 4}},
        {"bottom edge, walled in on the board: passed over",
         {"........", "........", "........", ".....x..", "........", "........", ".o......", "oxo....."},
         {3, 4}},
        // Order and tie-breaks.
        {"two hits with a gap are no line: left of the lower column",
         {"........", "........", "........", "..x.x...", "........", "........", "........", "........"},
         {3, 1}},
        {"the board is scanned column by column: the lower column wins over the higher row",
         {"........", "....x...", "........", "........", "........", "........", "..x.....", "........"},
         {6, 1}},
        {"within a column the higher row wins",
         {"........", "...x....", "........", "........", "........", "...x....", "........", "........"},
         {1, 2}},
        {"a line anywhere beats a lone hit met earlier",
         {"x.......", "........", "........", "........", "........", "......x.", "......x.", "........"},
         {4, 6}},
        {"in a line the horizontal rules come before the vertical ones",
         {"........", "........", "........", "...xx...", "...x....", "........", "........", "........"},
         {3, 2}},
        {"a lone hit: right when left is fired at",
         {"........", "........", "........", "........", "...ox...", "........", "........", "........"},
         {4, 5}},
        {"a lone hit: up when left and right are fired at",
         {"........", "........", "........", "........", "...oxo..", "........", "........", "........"},
         {3, 4}},
        {"a lone hit: down when only down is open",
         {"........", "........", "........", "....o...", "...oxo..", "........", "........", "........"},
         {5, 4}},
        // What counts as open and as a hit.
        {"wreckage is no hit to line up with",
         {"........", "........", "........", "....#...", "....x...", "........", "........", "........"},
         {4, 3}},
        {"a hit with no open neighbour is passed over",
         {"oo......", "xo......", "oo......", "........", "......x.", "........", "........", "........"},
         {4, 5}},
        {"an intact section counts as open",
         {"........", "........", "........", "........", "...sx...", "........", "........", "........"},
         {4, 3}},
        {"two hits side by side, neighbours of a sunk ship",
         {"........", "........", "...#x...", "...#x...", "........", "........", "........", "........"},
         {1, 4}},
    };
    // All cases share one window, so each also runs with the state its predecessors left behind.
    // The checks are EXPECTs, so one wrong target does not hide the cases after it.
    for (const TargetCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(turnOn(c.board), c.target);
        // The flag tells a shot chosen by a rule from a blind one; the blind-shot test expects
        // kFalse at the same point.
        EXPECT_EQ(window.targetFound, kTrue);
        EXPECT_TRUE(addressesTargetBoard()) << "the human's next click must go to the target board";
        // The shot is drawn on the human's board, never on the one the human fires at.
        if (c.target.row >= 0) {
            // setBoard() cleared this cell's picture, so one found here was drawn by this turn.
            EXPECT_NE((*window.humanRows()[c.target.row])(std::int16_t(c.target.column)).Picture, nullptr);
            // setBoard() does not clear the target board, so a picture wrongly drawn in this cell
            // by an earlier case would show up here too.
            EXPECT_EQ((*window.targetRows()[c.target.row])(std::int16_t(c.target.column)).Picture, nullptr);
        }
    }
}

// The first board leaves (1, 6), (6, 1) and (7, 7) open, and no hit on it has an open neighbour.
// The second has no hits at all and 48 open cells, so an even spread of 1500 shots gives each
// about 31.
TEST_F(Targeting, WithNothingToFollowFiresBlindAtCellsNotFiredAt) {
    // Misses, wreckage and hits walled in on every side; three cells left to fire at.
    const std::vector<Picture> boards = {
        {"xooooooo", "#ooooo.o", "oooooooo", "ooxxoooo", "oooooooo", "#ooooooo", "osoooooo", "ooooooo."},
        {"oooooooo", "oooooooo", "........", "........", "........", "........", "........", "........"},
    };
    for (const Picture& board : boards) {
        // Built from the drawing with the same two marks that isOpenCode() accepts once codeOf()
        // has translated them.
        std::set<Cell> open;
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 8; ++c)
                if (board[r][c] == '.' || board[r][c] == 's') open.insert({r, c});
        // Only the number of distinct keys is checked at the end. As each target must also be in
        // the open set, equal sizes mean that every open cell was chosen at least once.
        std::map<Cell, int> chosen;
        for (int turn = 0; turn < 1500; ++turn) {
            // Gives each turn a different reading, so that a choice depending on it can vary from
            // turn to turn.
            services.timeOfDayReading += 977;
            // The board is redrawn for each turn; otherwise the first one would run out of open
            // cells after three shots.
            const Cell target = turnOn(board);
            EXPECT_TRUE(open.count(target)) << "fired at " << target << ", which was fired at before";
            EXPECT_EQ(window.targetFound, kFalse);
            ++chosen[target];
        }
        // Blind shots spread over every cell still open, not stuck on one.
        EXPECT_EQ(chosen.size(), open.size());
    }
}

TEST_F(Targeting, DoesNothingOnceTheGameIsOver) {
    // A pair that, with the game still on, draws a shot at (3, 1), as the first test shows; a turn
    // that went ahead would therefore leave traces.
    setBoard(window, {"........", "........", "........", "..xx....", "........", "........", "........", "........"});
    window.gameOver = kTrue;
    // Set beforehand so that a move which resets the flag before looking at gameOver is noticed.
    window.targetFound = kTrue;
    // Called before the copies are taken, so whatever it changes belongs to the starting state and
    // only the effects of computermove() are compared.
    window.ComputerPlayer();
    const auto rowsBefore = window.activeRows;
    const FedBoard before = window.fedBoard;
    // Drops any sound recorded so far, so the last check counts only what the move itself plays.
    services.played.clear();

    window.computermove();

    EXPECT_EQ(window.activeRows, rowsBefore);
    EXPECT_EQ(window.fedBoard, before);
    EXPECT_EQ(window.targetFound, kTrue);
    for (CellRow* row : window.humanRows())
        for (auto& cell : *row) EXPECT_EQ(cell->Picture, nullptr);
    EXPECT_TRUE(services.played.empty());
}

}  // namespace
