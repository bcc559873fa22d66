#include "game/frmMain.h"

namespace {

// Untouched water and intact sections look alike to the computer: both are worth a shot.
bool isOpen(std::int16_t code) { return (code >= kFirstShipCode && code < kWreckageCodes) || code == kOpenWater; }
bool isHit(std::int16_t code) { return code == kHit; }

}  // namespace

void frmMain::computermove() {
    if (gameOver) return;
    ComputerPlayer();
    targetFound = kFalse;

    const auto code = [this](int r, int c) { return fedBoard[std::size_t(r)][std::size_t(c)][0]; };
    std::int16_t targetRow = 0, targetCol = 0;
    const auto aim = [&](int r, int c) {
        targetRow = std::int16_t(r);
        targetCol = std::int16_t(c);
        targetFound = kTrue;
    };

    // The board is the computer's only memory: a line of hits is followed first (pass 0), then any
    // open cell next to a hit (pass 1). Columns are walked from the left, each from the top down.
    for (int pass = 0; pass <= 1 && !targetFound; ++pass)
        for (int column = 0; column <= lastCol && !targetFound; ++column)
            for (int row = 0; row <= lastRow && !targetFound; ++row) {
                if (!isHit(code(row, column))) continue;
                const bool up = row > 0 && isOpen(code(row - 1, column));
                const bool down = row < lastRow && isOpen(code(row + 1, column));
                const bool left = column > 0 && isOpen(code(row, column - 1));
                const bool right = column < lastCol && isOpen(code(row, column + 1));
                if (pass == 0) {
                    const bool hitUp = row > 0 && isHit(code(row - 1, column));
                    const bool hitDown = row < lastRow && isHit(code(row + 1, column));
                    const bool hitLeft = column > 0 && isHit(code(row, column - 1));
                    const bool hitRight = column < lastCol && isHit(code(row, column + 1));
                    if (left && hitRight)
                        aim(row, column - 1);
                    else if (hitLeft && right)
                        aim(row, column + 1);
                    else if (up && hitDown)
                        aim(row - 1, column);
                    else if (hitUp && down)
                        aim(row + 1, column);
                } else {
                    if (left)
                        aim(row, column - 1);
                    else if (right)
                        aim(row, column + 1);
                    else if (up)
                        aim(row - 1, column);
                    else if (down)
                        aim(row + 1, column);
                }
            }

    if (!targetFound) {
        // Nothing to follow up: fire blind at a cell not fired at before. A ship still afloat
        // always has an intact section, so the draw ends while the game is on.
        std::int16_t drawn;
        do {
            targetCol = std::int16_t(Rand(0, lastCol));
            targetRow = std::int16_t(Rand(0, lastRow));
            drawn = code(targetRow, targetCol);
        } while (drawn == kHit || drawn == kMiss || drawn > kWreckageCodes);
    }

    swapimag(targetRow, targetCol);
    HumanPlayer();
}

void frmMain::swapimag(std::int16_t row, std::int16_t column) {
    std::int16_t& code = fedBoard[std::size_t(row)][std::size_t(column)][0];

    if (code >= kWreckageCodes) {
        // Wreckage of a sunk ship: nothing left to hit.
    } else if (code == kOpenWater) {
        setCellPicture(row, column, media().picture("miss_img"));
        code = kMiss;
    } else if (code >= kFirstShipCode) {
        const std::int16_t sunk = hitSection(fedBoard, fedFleet, row, column);
        if (sunk >= 0) {
            showMessage("YOUR " + fedFleet[std::size_t(sunk)].nameText + " DESTROYED!", kLossMessageColour);
            ++fedSunk;
            if (fedSunk == lastShip + 1) {
                gameOver = kTrue;
                img_messagearea.Picture = media().picture("img_lose");
                lblMessage.Visible = false;
                img_qxlogo.Visible = false;
            }
            // 99 takes the whole ship out of the computer's sight: neither a hit to follow nor open.
            coverWreck(fedBoard, sunk, media().picture("img_debris1"), kSunkSection);
        }
    }
    // Codes 0 and 1 were fired at before: the shot changes nothing.

    if (gameOver) endgame();
}
