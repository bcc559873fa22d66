#include "game/frmMain.h"
// Not written yet.
void frmMain::animation1Timer_Timer() {}
void frmMain::animation2Timer_Timer() {}
void frmMain::animation3Timer_Timer() {}
