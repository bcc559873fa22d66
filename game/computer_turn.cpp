#include "game/frmMain.h"
// Not written yet.
void frmMain::computermove() {}
void frmMain::swapimag(std::int16_t, std::int16_t) {}
