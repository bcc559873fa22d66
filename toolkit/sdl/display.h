#pragma once
// Opening the one window on whatever display there is: the desktop's own video drivers, a surface
// to draw into whatever depth the display has, and a place on screen where all of it can be reached.
#include <SDL.h>

namespace sdl {

// Starts SDL with the desktop's video drivers (X11, then Wayland) unless the user names another
// in SDL_VIDEODRIVER. Without a display: one line on stderr and status 1.
void startVideo();

// A hidden window with that client size that has a surface of its own: the display's native one
// where SDL knows its pixel format, else SDL's renderer-backed one. One line and status 1 when
// neither works.
SDL_Window* openWindow(int width, int height);

// Where a window too large for its display goes: its top-left corner inside the usable area (clear
// of panels), so that the controls at the left and top can be reached; a window that fits stays centred.
void keepOnScreen(SDL_Window* window);

}  // namespace sdl
