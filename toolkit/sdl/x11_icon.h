#pragma once
// The window's icon in several sizes, for desktops that show icons larger than 32 pixels: SDL 2
// offers the window manager only the one picture it is given.
#include <SDL.h>

#include <cstdint>
#include <span>

namespace sdl {

// On X11, makes the icon list the window offers these sizes (laid out as ui::Form::IconSizes), so
// that the desktop picks the size it shows, and returns true. Elsewhere, or with no sizes, it does
// nothing and returns false.
bool offerIconSizes(SDL_Window* window, std::span<const std::uint8_t> sizes);

}  // namespace sdl
