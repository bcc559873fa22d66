#pragma once
// The window's icon in several sizes, for desktops that show icons larger than 32 pixels: SDL 2
// offers the window manager only the one picture it is given.
#include <SDL.h>

#include <vector>

#include "toolkit/form.h"

namespace sdl {

// On X11, replaces the icon list the window offers with these pictures, so that the desktop picks
// the size it shows. Elsewhere it does nothing and decodes nothing.
void offerIconSizes(SDL_Window* window, const std::vector<ui::PictureRef>& icons);

}  // namespace sdl
