#pragma once
// The window as the catalogue's own pictures make it, for the browser test, which runs without
// gtest (support/reference_frame.h is the same for the native tests).
#include <SDL.h>

#include <string>
#include <vector>

#include "toolkit/form.h"

// The raw value of one pixel of a surface of 2, 3 or 4 bytes a pixel.
Uint32 rawPixel(const SDL_Surface* surface, int x, int y);

// Every visible image's picture at `scale` decoded on its own by the page's decoder (the
// desktop's: its own GIF reader and libjpeg, which the native tests check against SDL_image) and
// laid at its control's place in stacking order, its transparent colour left out, on black: width
// by height pixels, row by row. Plain code over the decoded pixels, none of the painter's
// conversions or SDL's blits. A picture that does not decode, or decodes to other than 8 bits (GIF) or 24 (JPEG)
// a pixel, is named in `problems`.
std::vector<SDL_Color> composeFrame(const ui::Form& form, int width, int height, int scale, std::string& problems);
