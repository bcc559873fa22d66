/*
 * Applies hits for both boards. hitSection marks one cell and counts the damage; when it reports a
 * sunk ship, the caller passes that number to coverWreck to redraw the whole ship. Both draw
 * through activeRows, which must already address the board passed in.
 */
#include "game/frmMain.h"

template <std::size_t Layers>
std::int16_t frmMain::hitSection(Board<Layers>& board, Fleet& fleet, std::int16_t row, std::int16_t column) {
    std::int16_t& code = board[std::size_t(row)][std::size_t(column)][0];
    // The code must be 2 to 7 and is read before kHit overwrites it. Code 4 gives ship 2; with
    // extent 1, its second hit sinks it.
    const std::int16_t s = std::int16_t(code - kFirstShipCode);
    ShipRecord& ship = fleet[std::size_t(s)];
    setCellPicture(row, column, media().picture("hit_img"));
    code = kHit;
    ++ship.hitsTaken;
    return ship.hitsTaken >= ship.extent + 1 ? s : std::int16_t(-1);
}

template <std::size_t Layers>
void frmMain::coverWreck(Board<Layers>& board, std::int16_t ship, const ui::PictureRef& wreckage,
                         std::optional<std::int16_t> sunkCode) {
    // Layer 1 still tells which cells the ship was placed on, whatever their state code is now.
    for (std::int16_t r = 0; r <= lastRow; ++r)
        for (std::int16_t c = 0; c <= lastCol; ++c) {
            auto& cell = board[std::size_t(r)][std::size_t(c)];
            // Open water holds -1 here, giving -3, which matches no ship.
            if (cell[1] - kFirstShipCode != ship) continue;
            if (sunkCode) cell[0] = *sunkCode;
            setCellPicture(r, c, wreckage);
        }
}

// The templates are defined in this file, so both board types are instantiated here for callers
// elsewhere to link.
template std::int16_t frmMain::hitSection(FedBoard&, Fleet&, std::int16_t, std::int16_t);
template std::int16_t frmMain::hitSection(KBoard&, Fleet&, std::int16_t, std::int16_t);
template void frmMain::coverWreck(FedBoard&, std::int16_t, const ui::PictureRef&, std::optional<std::int16_t>);
template void frmMain::coverWreck(KBoard&, std::int16_t, const ui::PictureRef&, std::optional<std::int16_t>);
