#include "toolkit/sdl/x11_icon.h"

#ifdef NEBULARK_HAVE_X11
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include "toolkit/sdl/fatal.h"
#include "toolkit/sdl/painter.h"
#endif

namespace sdl {

void offerIconSizes([[maybe_unused]] SDL_Window* window, [[maybe_unused]] const std::vector<ui::PictureRef>& icons) {
#ifdef NEBULARK_HAVE_X11
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (icons.empty() || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    // _NET_WM_ICON: for each picture its width, its height, then its pixels as ARGB, row by row,
    // each in a long (Xlib's 32-bit format is carried in longs, even where longs are wider). It is
    // set once, with every size, so that the window manager never reads a part of the list.
    std::size_t longs = 0;
    for (const ui::PictureRef& icon : icons) longs += 2 + std::size_t(icon->width) * std::size_t(icon->height);
    std::vector<unsigned long> data;
    data.reserve(longs);
    for (const ui::PictureRef& icon : icons) {
        SDL_Surface* decoded = decodePicture(*icon, 1);
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(decoded);
        if (!argb) fatal("cannot convert a built-in picture");
        data.push_back(unsigned(argb->w));
        data.push_back(unsigned(argb->h));
        for (int y = 0; y < argb->h; ++y) {
            const auto* row =
                reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
            data.insert(data.end(), row, row + argb->w);
        }
        SDL_FreeSurface(argb);
    }
    Display* display = info.info.x11.display;
    XChangeProperty(display, info.info.x11.window, XInternAtom(display, "_NET_WM_ICON", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(data.data()), int(data.size()));
    XFlush(display);
#endif
}

}  // namespace sdl
