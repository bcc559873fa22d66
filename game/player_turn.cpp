#include "game/frmMain.h"

void frmMain::Row_Click(std::int16_t row, std::int16_t index) {
    if (gameOver) return;  // a finished game stands still until the next deal
    if (Rowclicks(row, index, kBoard)) computermove();
}

bool frmMain::Rowclicks(std::int16_t row, std::int16_t column, KBoard& board) {
    // Whatever the shot turns out to be, the last turn's message comes down.
    hideMessage();
    bool result = true;
    std::int16_t& code = board[std::size_t(row)][std::size_t(column)][0];

    if (code == kOpenWater) {
        setCellPicture(row, column, media().picture("miss_img"));
        code = kMiss;
        playSoundGated("MISSSND");
        return result;
    }

    if (code >= kFirstShipCode) {
        const std::int16_t sunk = hitSection(board, kFleet, row, column);
        if (sunk < 0) {
            playSoundGated("HITSND");
            return result;
        }

        showMessage("YOU JUST DESTROYED A TURVASH " + kFleet[std::size_t(sunk)].nameText + "!", kKillMessageColour);
        playSoundGated("EXPLOSIONSND");
        ++kSunk;
        // The sunk ship's cells keep code 1: only their pictures turn to debris.
        coverWreck(board, sunk, media().picture("img_debris2"));

        if (kSunk == lastShip + 1) {
            // The win picture takes the whole message area, so the last kill's caption never shows.
            gameOver = kTrue;
            lblMessage.Visible = false;
            img_qxlogo.Visible = false;
            img_messagearea.Picture = media().picture("img_win");
        }
        return result;
    }

    // A cell fired at before: refused, and the computer does not answer.
    playSoundGated("BADGUESSSND");
    result = false;
    return result;
}
