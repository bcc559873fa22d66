#include "game/frmMain.h"

namespace {

// Each tick shows the frame its counter names and moves the counter on, round the cycle. The
// counters start at 1 because every read-out is designed showing frame 0.
void showNextFrame(ui::Image& display, const frmMedia& store, std::string_view array, std::int16_t& counter) {
    display.Picture = store.frame(array, counter).Picture;
    ++counter;
    if (counter == store.frameCount(array)) counter = 0;
}

}  // namespace

void frmMain::animation1Timer_Timer() { showNextFrame(AniDisplayed1, media(), "animation1", aniIndex1); }
void frmMain::animation2Timer_Timer() { showNextFrame(AniDisplayed2, media(), "animation2", aniIndex2); }
void frmMain::animation3Timer_Timer() { showNextFrame(AniDisplayed3, media(), "animation3", aniIndex3); }
