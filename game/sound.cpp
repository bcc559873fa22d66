#include "game/frmMain.h"

// Ending the program stops its sound, and the player reads soundBuffer until then.
frmMain::~frmMain() { services().stopSound(); }

void frmMain::playSound(std::string_view name) {
    // The sound playing now reads soundBuffer: stop it before its bytes are replaced.
    services().stopSound();
    const auto wave = media::resource(name);
    soundBuffer.assign(wave.begin(), wave.end());
    services().playWave(soundBuffer);
}

void frmMain::playSoundGated(std::string_view name) {
    if (soundOn) playSound(name);
}

void frmMain::cmdMute_Click() { soundOn = std::int16_t(~soundOn); }
