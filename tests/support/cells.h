#pragma once
// Where a test clicks: the middle of a cell, read from the cell's own control so that the window's
// layout is written in one place only.
#include <utility>

#include "game/frmMain.h"

inline std::pair<int, int> middleOf(const ui::Control& control) {
    return {control.left + control.width / 2, control.top + control.height / 2};
}
inline std::pair<int, int> targetCellMiddle(frmMain& window, int row, int column) {
    return middleOf((*window.targetRows()[std::size_t(row)])(std::int16_t(column)));
}
