/*
 * Builds a frame in memory from a form's visible images, later controls painting over earlier
 * ones. compose takes each picture from decoded, which keeps surfaces by bitmap address until the
 * composer is destroyed, so those bitmaps must stay in place while it is used. composeReference
 * makes a composer for a single call and so decodes everything afresh.
 */
#include "support/reference_frame.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>

Uint32 rawPixel(const SDL_Surface* surface, int x, int y) {
    const int bytes = surface->format->BytesPerPixel;
    const auto* p = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * bytes;
    if (bytes == 1) return *p;
    if (bytes == 2) return *reinterpret_cast<const Uint16*>(p);
    if (bytes == 4) return *reinterpret_cast<const Uint32*>(p);
    // No integer type is three bytes wide, so the value is put together in the machine's byte
    // order: bytes 11 22 33 (hex) give 0x332211 on a little-endian one.
    return SDL_BYTEORDER == SDL_LIL_ENDIAN ? Uint32(p[0] | p[1] << 8 | p[2] << 16)
                                           : Uint32(p[0] << 16 | p[1] << 8 | p[2]);
}

ReferenceComposer::~ReferenceComposer() {
    for (const auto& [bitmap, surface] : decoded_) SDL_FreeSurface(surface);
}

SDL_Surface* ReferenceComposer::decoded(const ui::Bitmap& bitmap) {
    if (const auto found = decoded_.find(&bitmap); found != decoded_.end()) return found->second;
    const auto bytes = bitmap.encodedAt(scale_);
    SDL_Surface* surface = IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1);
    if (!surface) ADD_FAILURE() << "cannot decode " << bitmap.name << " at " << scale_ << "x";
    if (surface) {
        const int bytesPerPixel = surface->format->BytesPerPixel;
        EXPECT_TRUE(bytesPerPixel == 1 || bytesPerPixel == 3) << bitmap.name << ": GIFs decode to 8 bits, JPEGs to 24";
    }
    // A failed decode is stored as null too, so a bad picture is reported once per composer;
    // SDL_FreeSurface accepts that null.
    decoded_[&bitmap] = surface;
    return surface;
}

std::vector<SDL_Color> ReferenceComposer::compose(const ui::Form& form, const SDL_Rect& area) {
    std::vector<SDL_Color> frame(std::size_t(area.w) * area.h, SDL_Color{0, 0, 0, 255});
    for (const ui::Control* control : form.controls()) {
        if (!control->Visible || control->kind != ui::ControlKind::Image) continue;
        const auto& bitmap = static_cast<const ui::Image&>(*control).Picture;
        if (!bitmap) continue;
        SDL_Surface* picture = decoded(*bitmap);
        if (!picture) continue;
        // Only the position is scaled, since the picture was decoded at the scale: left 10 at 2x
        // starts at pixel 20.
        const SDL_Rect placed{control->left * scale_, control->top * scale_, picture->w, picture->h};
        SDL_Rect drawn;
        if (!SDL_IntersectRect(&placed, &area, &drawn)) continue;
        Uint32 key = 0;
        const bool keyed = SDL_GetColorKey(picture, &key) == 0;
        for (int y = drawn.y; y < drawn.y + drawn.h; ++y)
            for (int x = drawn.x; x < drawn.x + drawn.w; ++x) {
                const Uint32 raw = rawPixel(picture, x - placed.x, y - placed.y);
                // The frame starts at the area's corner: with an area at (100, 50) 20 wide, window
                // pixel (103, 52) lands at 2 * 20 + 3 = 43.
                SDL_Color& out = frame[std::size_t(y - area.y) * area.w + (x - area.x)];
                if (picture->format->palette) {
                    if (keyed && raw == key) continue;
                    out = picture->format->palette->colors[raw];
                } else {
                    SDL_GetRGB(raw, picture->format, &out.r, &out.g, &out.b);
                }
                out.a = 255;
            }
    }
    return frame;
}

std::vector<SDL_Color> composeReference(const ui::Form& form, int width, int height, int scale) {
    ReferenceComposer composer(scale);
    return composer.compose(form, {0, 0, width, height});
}
