#pragma once
// A hang-up (the terminal or session that started the game going away) asks the window to close,
// as SDL already makes an interrupt or a termination request do.

namespace sdl {

// Catches hang-ups from now on, unless they are ignored (as under nohup), which stays so.
void catchHangUps();
// Whether a hang-up arrived since the last call.
bool hangUpArrived();

}  // namespace sdl
