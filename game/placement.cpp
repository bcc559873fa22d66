#include "game/frmMain.h"

namespace {

// splitmix64: one step mixes the whole state, so folding in a clock reading that has not
// changed still moves the generator on.
std::uint64_t mix(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

std::int32_t frmMain::Rand(std::int32_t low, std::int32_t high) {
    // Reseed from the clock before every draw by folding the reading into the state rather than
    // replacing it: draws within one clock tick must still differ, or a colliding ship position
    // would be drawn again and again until the clock moved on.
    randomState_ ^= services().timeOfDay();
    const double u = double(mix(randomState_) >> 11) * 0x1.0p-53;  // uniform in [0, 1)
    const std::int64_t span = std::int64_t(high) - std::int64_t(low) + 1;
    return std::int32_t(std::int64_t(u * double(span)) + low);  // never negative: the cut is the floor
}

template <std::size_t Layers>
bool frmMain::checkForShip(std::int16_t startPos, std::int16_t endPos, std::int16_t row, std::int16_t column,
                           std::int16_t orientation, const Board<Layers>& board) const {
    for (std::int16_t i = startPos; i <= endPos; ++i) {
        const std::int16_t code = orientation == 0 ? board[std::size_t(i)][std::size_t(column)][0]
                                                   : board[std::size_t(row)][std::size_t(i)][0];
        if (code >= kFirstShipCode) return true;
    }
    return false;
}

template <std::size_t Layers>
void frmMain::Loadships(Board<Layers>& board, Fleet& fleet, std::int16_t side) {
    for (std::int16_t r = 0; r <= lastRow; ++r)
        for (std::int16_t c = 0; c <= lastCol; ++c) {
            board[std::size_t(r)][std::size_t(c)][0] = kOpenWater;
            board[std::size_t(r)][std::size_t(c)][1] = kOpenWater;
            setCellPicture(r, c, nullptr);
        }

    for (std::int16_t s = 0; s <= lastShip; ++s) {
        ShipRecord& ship = fleet[std::size_t(s)];
        const std::int16_t e = ship.extent;
        ship.hitsTaken = 0;

        std::int16_t orientation, row, column, startPos, endPos;
        do {
            orientation = std::int16_t(Rand(0, 1));
            row = std::int16_t(Rand(0, lastRow));
            column = std::int16_t(Rand(0, lastCol));
            startPos = orientation != 0 ? column : row;
            endPos = std::int16_t(startPos + e);
            // A ship never reaches index 7 along its length: redraw the start until it fits.
            while (endPos >= lastRow) {
                startPos = std::int16_t(Rand(0, 7));
                endPos = std::int16_t(startPos + e);
            }
        } while (checkForShip(startPos, endPos, row, column, orientation, board));

        for (std::int16_t i = startPos, k = 0; i <= endPos; ++i, ++k) {
            const std::int16_t r = orientation == 0 ? i : row;
            const std::int16_t c = orientation == 0 ? column : i;
            auto& cell = board[std::size_t(r)][std::size_t(c)];
            cell[0] = cell[1] = std::int16_t(s + kFirstShipCode);
            const std::int16_t section = orientation == 0 ? std::int16_t(e + 1 + k) : k;
            if (side == 0) {
                setCellPicture(r, c, fedSprites[std::size_t(s)][std::size_t(section)]->Picture);
            } else if constexpr (Layers > 2) {
                cell[2] = section;
            }
        }
    }
}

template bool frmMain::checkForShip<2>(std::int16_t, std::int16_t, std::int16_t, std::int16_t, std::int16_t,
                                       const FedBoard&) const;
template bool frmMain::checkForShip<3>(std::int16_t, std::int16_t, std::int16_t, std::int16_t, std::int16_t,
                                       const KBoard&) const;
template void frmMain::Loadships<2>(FedBoard&, Fleet&, std::int16_t);
template void frmMain::Loadships<3>(KBoard&, Fleet&, std::int16_t);
