#pragma once
// Opening the one window on whatever display there is: the desktop's own video drivers, a surface
// to draw into whatever depth the display has, and a place on screen where all of it can be reached.
#include <SDL.h>

namespace sdl {

// Starts SDL with the desktop's video drivers unless the user names another in SDL_VIDEODRIVER:
// Wayland first where a compositor announces itself, then X11. Without a display: one line on
// stderr and status 1.
void startVideo();

// Whether the video drivers are the program's choice, not the user's: only then may a window that
// Wayland cannot make be opened on X11 instead.
bool driverChosenHere();

// Starts SDL's video again on X11 alone, after a window that Wayland could not make (a system
// without EGL, which SDL 2 needs for every window there). One line and status 1 when that fails.
void restartVideoOnX11();

// A hidden window of that size in the desktop's units, which may have more pixels than units
// where the desktop scales windows itself (Wayland); null when it cannot be made.
SDL_Window* openScalableWindow(int width, int height);

// A hidden window with that client size that has a surface of its own: the display's native one
// where SDL knows its pixel format, else SDL's renderer-backed one. One line and status 1 when
// neither works.
SDL_Window* openWindow(int width, int height);

// Where a window too large for its display goes: its top-left corner inside the usable area (clear
// of panels), so that the controls at the left and top can be reached; a window that fits stays centred.
void keepOnScreen(SDL_Window* window);

}  // namespace sdl
