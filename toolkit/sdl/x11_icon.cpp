#include "toolkit/sdl/x11_icon.h"

#ifdef NEBULARK_HAVE_X11
#include <vector>

#include "toolkit/sdl/fatal.h"
#include "toolkit/sdl/painter.h"
// clang-format off
#include "toolkit/sdl/x11_window.h"
#include <X11/Xatom.h>
// clang-format on
#endif

namespace sdl {

void offerIconSizes([[maybe_unused]] SDL_Window* window, [[maybe_unused]] const std::vector<ui::PictureRef>& icons) {
#ifdef NEBULARK_HAVE_X11
    const X11Window x11 = x11WindowOf(window);
    if (icons.empty() || !x11.display) return;
    // _NET_WM_ICON: for each picture its width, its height, then its pixels as ARGB, row by row,
    // each in a long (Xlib's 32-bit format is carried in longs, even where longs are wider). The
    // first size replaces the list and each further one is appended whole: whenever the window
    // manager reads, it finds a list of whole icons, and only one size is held here at a time.
    Display* display = x11.display;
    const Atom property = XInternAtom(display, "_NET_WM_ICON", False);
    std::vector<unsigned long> data;
    int mode = PropModeReplace;
    for (const ui::PictureRef& icon : icons) {
        SDL_Surface* decoded = decodePicture(*icon, 1);
        // A picture with its own alpha channel is read as it is; any other is converted first,
        // so that a transparent colour turns into transparent pixels.
        if (decoded->format->BytesPerPixel != 4 || !decoded->format->Amask) {
            SDL_Surface* argb = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(decoded);
            decoded = argb;
        }
        if (!decoded) fatal("cannot convert a built-in picture");
        data.clear();
        data.reserve(2 + std::size_t(decoded->w) * std::size_t(decoded->h));
        data.push_back(unsigned(decoded->w));
        data.push_back(unsigned(decoded->h));
        for (int y = 0; y < decoded->h; ++y) {
            const auto* row =
                reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(decoded->pixels) + y * decoded->pitch);
            for (int x = 0; x < decoded->w; ++x) {
                Uint8 r, g, b, a;
                SDL_GetRGBA(row[x], decoded->format, &r, &g, &b, &a);
                data.push_back(static_cast<unsigned long>(a) << 24 | static_cast<unsigned long>(r) << 16 |
                               static_cast<unsigned long>(g) << 8 | b);
            }
        }
        SDL_FreeSurface(decoded);
        XChangeProperty(display, x11.window, property, XA_CARDINAL, 32, mode,
                        reinterpret_cast<const unsigned char*>(data.data()), int(data.size()));
        mode = PropModeAppend;
    }
    XFlush(display);
#endif
}

}  // namespace sdl
