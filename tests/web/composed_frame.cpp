/*
 * Paints a form's visible images into a frame in memory, each picture being decoded, copied and
 * freed before the next. Trouble with a picture is added to a string and the work goes on, so
 * callers must look at that string as well as the frame.
 */
#include "web/composed_frame.h"

#include "toolkit/sdl/picture_decoder.h"

Uint32 rawPixel(const SDL_Surface* surface, int x, int y) {
    const int bytes = surface->format->BytesPerPixel;
    const auto* p = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * bytes;
    if (bytes == 2) return *reinterpret_cast<const Uint16*>(p);
    if (bytes == 4) return *reinterpret_cast<const Uint32*>(p);
    return SDL_BYTEORDER == SDL_LIL_ENDIAN ? Uint32(p[0] | p[1] << 8 | p[2] << 16)
                                           : Uint32(p[0] << 16 | p[1] << 8 | p[2]);
}

std::vector<SDL_Color> composeFrame(const ui::Form& form, int width, int height, int scale, std::string& problems) {
    std::vector<SDL_Color> frame(std::size_t(width) * height, SDL_Color{0, 0, 0, 255});
    for (const ui::Control* control : form.controls()) {
        if (!control->Visible || control->kind != ui::ControlKind::Image) continue;
        const auto& bitmap = static_cast<const ui::Image&>(*control).Picture;
        if (!bitmap) continue;
        const auto encoded = bitmap->encodedAt(scale);
        SDL_Surface* decoded = sdl::decodeBuiltIn(encoded);
        const std::string name(bitmap->name);
        if (!decoded) {
            problems += "cannot decode " + name + " at " + std::to_string(scale) + "x; ";
            continue;
        }
        Uint32 key = 0;
        const bool keyed = SDL_GetColorKey(decoded, &key) == 0;
        const int bytes = decoded->format->BytesPerPixel;
        // An unexpected depth is reported, yet the picture is still drawn through the branch
        // without a palette.
        if (bytes != 1 && bytes != 3) problems += name + " decodes to " + std::to_string(bytes) + " bytes a pixel; ";
        for (int y = 0; y < decoded->h; ++y)
            for (int x = 0; x < decoded->w; ++x) {
                const int wx = control->left * scale + x, wy = control->top * scale + y;
                // Pictures may hang over the window's edge: with left -3 at 2x, column 5 falls at
                // -1 and is skipped, column 6 at 0 is drawn.
                if (wx < 0 || wy < 0 || wx >= width || wy >= height) continue;
                const Uint8* p = static_cast<const Uint8*>(decoded->pixels) + y * decoded->pitch + x * bytes;
                SDL_Color& out = frame[std::size_t(wy) * width + wx];
                if (bytes == 1) {
                    // The key is compared as a palette index, so another index of the same colour
                    // is still drawn.
                    if (keyed && *p == key) continue;
                    out = decoded->format->palette->colors[*p];
                } else {
                    SDL_GetRGB(rawPixel(decoded, x, y), decoded->format, &out.r, &out.g, &out.b);
                }
                // SDL_GetRGB leaves alpha alone and a palette entry brings its own, so every drawn
                // pixel is made opaque here.
                out.a = 255;
            }
        SDL_FreeSurface(decoded);
    }
    return frame;
}
