#include "game/frmMain.h"

// Each tick shows the frame its counter names and moves the counter on, round the cycle. The
// counters start at 1 because every read-out is designed showing frame 0.

void frmMain::animation1Timer_Timer() {
    AniDisplayed1.Picture = media().frame("animation1", aniIndex1).Picture;
    ++aniIndex1;
    if (aniIndex1 == 5) aniIndex1 = 0;
}

void frmMain::animation2Timer_Timer() {
    AniDisplayed2.Picture = media().frame("animation2", aniIndex2).Picture;
    ++aniIndex2;
    if (aniIndex2 == 10) aniIndex2 = 0;
}

void frmMain::animation3Timer_Timer() {
    AniDisplayed3.Picture = media().frame("animation3", aniIndex3).Picture;
    ++aniIndex3;
    if (aniIndex3 == 10) aniIndex3 = 0;
}
