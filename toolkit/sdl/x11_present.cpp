#include "toolkit/sdl/x11_present.h"

#ifdef NEBULARK_HAVE_X11
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#endif

namespace sdl {

#ifdef NEBULARK_HAVE_X11

struct X11Presenter::Connection {
    Display* display = nullptr;
    Window window = 0;
    Visual* visual = nullptr;
    int depth = 0;
    int bitsPerPixel = 0;  // of the server's images at that depth
    GC gc = nullptr;
    XImage* image = nullptr;  // wraps the surface's pixels, which it does not own

    ~Connection() {
        dropImage();
        if (gc) XFreeGC(display, gc);
    }
    void dropImage() {
        if (!image) return;
        image->data = nullptr;
        XDestroyImage(image);
        image = nullptr;
    }
    // The surface's pixels as an XImage, made anew when SDL has replaced them; null when their
    // format is not the window's.
    XImage* wrap(SDL_Surface* surface) {
        if (image && image->data == static_cast<char*>(surface->pixels) && image->width == surface->w &&
            image->height == surface->h && image->bytes_per_line == surface->pitch)
            return image;
        dropImage();
        const SDL_PixelFormat* f = surface->format;
        if (f->BytesPerPixel * 8 != bitsPerPixel || visual->red_mask != f->Rmask || visual->green_mask != f->Gmask ||
            visual->blue_mask != f->Bmask)
            return nullptr;
        image = XCreateImage(display, visual, unsigned(depth), ZPixmap, 0, static_cast<char*>(surface->pixels),
                             unsigned(surface->w), unsigned(surface->h), 32, surface->pitch);
        // The surface holds pixels in this machine's byte order; Xlib swaps them where the server differs.
        if (image) image->byte_order = SDL_BYTEORDER == SDL_BIG_ENDIAN ? MSBFirst : LSBFirst;
        return image;
    }
};

X11Presenter::X11Presenter(SDL_Window* window) {
    // With a renderer behind the window's surface (SDL's choice unless told "0"), the window's
    // pixels are the renderer's to show.
    if (SDL_GetHintBoolean(SDL_HINT_FRAMEBUFFER_ACCELERATION, SDL_TRUE)) return;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    auto c = std::make_unique<Connection>();
    c->display = info.info.x11.display;
    c->window = info.info.x11.window;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(c->display, c->window, &attributes)) return;
    // Pixels by colour masks, as SDL's framebuffer has them (Xvfb's default visual is DirectColor).
    if (attributes.visual->c_class != TrueColor && attributes.visual->c_class != DirectColor) return;
    c->visual = attributes.visual;
    c->depth = attributes.depth;
    int count = 0;
    if (XPixmapFormatValues* formats = XListPixmapFormats(c->display, &count)) {
        for (int i = 0; i < count; ++i)
            if (formats[i].depth == c->depth) c->bitsPerPixel = formats[i].bits_per_pixel;
        XFree(formats);
    }
    c->gc = XCreateGC(c->display, c->window, 0, nullptr);
    if (c->gc) connection_ = std::move(c);
}

X11Presenter::~X11Presenter() = default;

bool X11Presenter::show(SDL_Surface* surface, std::span<const SDL_Rect> areas) {
    XImage* image = connection_ ? connection_->wrap(surface) : nullptr;
    if (!image) return false;
    const SDL_Rect whole{0, 0, surface->w, surface->h};
    for (const SDL_Rect& area : areas) {
        SDL_Rect r;
        if (!SDL_IntersectRect(&area, &whole, &r)) continue;
        XPutImage(connection_->display, connection_->window, connection_->gc, image, r.x, r.y, r.x, r.y, unsigned(r.w),
                  unsigned(r.h));
    }
    XFlush(connection_->display);
    return true;
}

#else

struct X11Presenter::Connection {};
X11Presenter::X11Presenter(SDL_Window*) {}
X11Presenter::~X11Presenter() = default;
bool X11Presenter::show(SDL_Surface*, std::span<const SDL_Rect>) { return false; }

#endif

}  // namespace sdl
