#pragma once
// A halo drawn with the message text: a rim of a colour that contrasts strongly with the text, so
// that the text reads whatever lies under the label.
#include <SDL.h>

namespace sdl {

// How far the halo reaches beyond the glyphs, in pixels.
constexpr int kTextHaloRadius = 2;

// Near black for light text, near white for dark text: whichever contrasts more with `text`.
SDL_Color haloColourFor(SDL_Color text);

// A new ARGB8888 surface, `radius` larger on every side than `text` (an ARGB8888 surface as
// SDL_ttf's blended rendering gives), holding the text over its halo; null for any other format.
SDL_Surface* withHalo(const SDL_Surface* text, SDL_Color halo, int radius = kTextHaloRadius);

}  // namespace sdl
