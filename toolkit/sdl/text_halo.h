#pragma once
// What the message text is drawn on, so that it reads whatever lies under the label: light text
// gets a halo, a rim of near black; text too dark for any dark ground to set off (the deep red of
// a loss) gets a pale plate of its own, edged in a darker shade of the text's colour, the way a
// warning placard is.
#include <SDL.h>

namespace sdl {

// How far the halo reaches beyond the glyphs, in pixels at 1x.
constexpr int kTextHaloRadius = 2;
// How far any backing, halo or plate, reaches beyond the glyphs, in pixels at 1x.
constexpr int kTextBackingReach = 4;

// Near black for light text, near white for dark text: whichever contrasts more with `text`.
SDL_Color haloColourFor(SDL_Color text);

// A new ARGB8888 surface, `margin` (at least `radius`) larger on every side than `text` (an
// ARGB8888 surface as SDL_ttf's blended rendering gives), holding the text over its halo of
// `radius`; null for any other format.
SDL_Surface* withHalo(const SDL_Surface* text, SDL_Color halo, int radius = kTextHaloRadius, int margin = 0);

// As withHalo, the text of colour `colour` on a pale rounded plate around all its lines, edged in
// a darker shade of that colour, drawn to the same proportions at every `scale`; the surface is
// kTextBackingReach times the scale larger on every side than `text`.
SDL_Surface* onPlate(const SDL_Surface* text, SDL_Color colour, int scale);

// The text of colour `colour` on what sets it off best: a dark halo for light text, the plate for
// dark; kTextBackingReach times the scale larger on every side than `text`.
SDL_Surface* withBacking(const SDL_Surface* text, SDL_Color colour, int scale);

}  // namespace sdl
