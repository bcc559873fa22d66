#include <algorithm>

#include "game/frmMain.h"

namespace {

// The farewell pause is a fixed count of empty steps, not a measured time: the end sound plays on
// while the window stands frozen. A volatile counter is plain standard C++ that every compiler
// must step through one value at a time, so the optimiser can neither drop nor shorten the loop.
// The count goes in slices, with the sound given its turn between them; no event is handled.
void farewellPause(ui::Services& services) {
    constexpr std::int32_t lastStep = 245000000, sliceSteps = 5000000;  // a few milliseconds a slice
    volatile std::int32_t step = 0;
    for (std::int32_t sliceEnd = sliceSteps;; sliceEnd += sliceSteps) {
        const std::int32_t end = std::min(sliceEnd, lastStep);
        while (step <= end) step = step + 1;
        if (end == lastStep) return;
        services.keepSoundPlaying();
    }
}

}  // namespace

void frmMain::cmdBuyNow_Click() { OpenLink(storeAddress); }

// The desktop's opener gets the address as it stands; whether a browser comes up is not our
// business, and the game carries on either way.
void frmMain::OpenLink(const std::string& address) { services().openUrl(address); }

void frmMain::cmdEndGame_Click() {
    // A click on END GAME that waited through the pause reaches here from the unload's yield:
    // the window is already closing, so it must not start a second farewell.
    if (closing()) return;
    if (soundOn) {
        playSound("ENDSND");
        farewellPause(services());
    }
    close();
}

void frmMain::Form_Unload() {
    // Clicks that waited through the pause are handled here, just before the end.
    yield();
    end();
}
