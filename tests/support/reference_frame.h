#pragma once
// The window as the catalogue's own pictures make it: every visible image's picture, decoded on
// its own at the scale, laid at its control's place times the scale in stacking order, its
// transparent colour left out, on black. Plain code over the decoded pixels, none of the painter's
// conversions or SDL's blits. Pictures are decoded once per composer.
#include <SDL.h>

#include <unordered_map>
#include <vector>

#include "toolkit/form.h"

class ReferenceComposer {
public:
    explicit ReferenceComposer(int scale = 1) : scale_(scale) {}
    ~ReferenceComposer();
    ReferenceComposer(const ReferenceComposer&) = delete;
    ReferenceComposer& operator=(const ReferenceComposer&) = delete;

    // The pixels of the area (in the window's pixels at the scale), row by row.
    std::vector<SDL_Color> compose(const ui::Form& form, const SDL_Rect& area);

private:
    SDL_Surface* decoded(const ui::Bitmap& bitmap);
    int scale_;
    std::unordered_map<const ui::Bitmap*, SDL_Surface*> decoded_;
};

// The whole window of that size in pixels.
std::vector<SDL_Color> composeReference(const ui::Form& form, int width, int height, int scale = 1);

// The raw value of one pixel of a surface of 1 to 4 bytes a pixel.
Uint32 rawPixel(const SDL_Surface* surface, int x, int y);
