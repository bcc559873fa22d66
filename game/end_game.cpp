#include "game/frmMain.h"
// Not written yet.
void frmMain::endgame() {}
