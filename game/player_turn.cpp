#include "game/frmMain.h"
// Not written yet.
void frmMain::Row_Click(std::int16_t, std::int16_t) {}
bool frmMain::Rowclicks(std::int16_t, std::int16_t, KBoard&) { return false; }
