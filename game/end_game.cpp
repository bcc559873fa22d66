#include "game/frmMain.h"

void frmMain::endgame() {
    // After a lost game the human sees where the surviving enemy sections lay.
    HumanPlayer();
    for (std::int16_t r = 0; r <= lastRow; ++r)
        for (std::int16_t c = 0; c <= lastCol; ++c) {
            const auto& cell = kBoard[std::size_t(r)][std::size_t(c)];
            if (cell[0] < kFirstShipCode) continue;
            const std::size_t s = std::size_t(cell[1] - kFirstShipCode);
            const std::size_t k = std::size_t(cell[2]);
            setCellPicture(r, c, kSprites[s][k]->Picture);
        }
}
