#include "toolkit/sdl/x11_present.h"

#ifdef NEBULARK_HAVE_X11
#include <unordered_map>

// clang-format off
#include "toolkit/sdl/x11_window.h"
#include <X11/Xutil.h>
// clang-format on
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
    // Opaque pictures kept on the server, by the picture they were made from: pictures are made
    // once and never change, and every Painter draws the same one alike.
    std::unordered_map<const ui::Bitmap*, Pixmap> pictures;

    ~Connection() {
        dropImage(image);
        for (const auto& [bitmap, pixmap] : pictures) XFreePixmap(display, pixmap);
        if (gc) XFreeGC(display, gc);
    }
    static void dropImage(XImage*& wrapped) {
        if (!wrapped) return;
        wrapped->data = nullptr;
        XDestroyImage(wrapped);
        wrapped = nullptr;
    }
    // A surface's pixels as an XImage that does not own them; null when their format is not the window's.
    XImage* imageOf(SDL_Surface* surface) const {
        const SDL_PixelFormat* f = surface->format;
        if (f->BytesPerPixel * 8 != bitsPerPixel || visual->red_mask != f->Rmask || visual->green_mask != f->Gmask ||
            visual->blue_mask != f->Bmask)
            return nullptr;
        XImage* made = XCreateImage(display, visual, unsigned(depth), ZPixmap, 0, static_cast<char*>(surface->pixels),
                                    unsigned(surface->w), unsigned(surface->h), 32, surface->pitch);
        // The surface holds pixels in this machine's byte order; Xlib swaps them where the server differs.
        if (made) made->byte_order = SDL_BYTEORDER == SDL_BIG_ENDIAN ? MSBFirst : LSBFirst;
        return made;
    }
    // The window's surface as an XImage, made anew when SDL has replaced its pixels.
    XImage* wrap(SDL_Surface* surface) {
        if (image && image->data == static_cast<char*>(surface->pixels) && image->width == surface->w &&
            image->height == surface->h && image->bytes_per_line == surface->pitch)
            return image;
        dropImage(image);
        image = imageOf(surface);
        return image;
    }
    // The server's copy of the area's picture, sent there the first time; 0 where there is none.
    Pixmap kept(const ChangedArea& area) {
        if (!area.picture) return 0;
        if (const auto it = pictures.find(area.bitmap); it != pictures.end()) return it->second;
        XImage* picture = imageOf(area.picture);
        if (!picture) return 0;
        const unsigned w = unsigned(area.picture->w), h = unsigned(area.picture->h);
        const Pixmap pixmap = XCreatePixmap(display, window, w, h, unsigned(depth));
        XPutImage(display, pixmap, gc, picture, 0, 0, 0, 0, w, h);
        dropImage(picture);
        pictures.emplace(area.bitmap, pixmap);
        return pixmap;
    }
};

X11Presenter::X11Presenter(SDL_Window* window) {
    // With a renderer behind the window's surface (SDL's choice unless told "0"), the window's
    // pixels are the renderer's to show.
    if (SDL_GetHintBoolean(SDL_HINT_FRAMEBUFFER_ACCELERATION, SDL_TRUE)) return;
    const X11Window x11 = x11WindowOf(window);
    if (!x11.display) return;
    auto c = std::make_unique<Connection>();
    c->display = x11.display;
    c->window = x11.window;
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
    // Copies from pixmaps never lack a part, so no exposure events are wanted for them; left on,
    // each copy would send one back and wake the program again.
    XGCValues values;
    values.graphics_exposures = False;
    c->gc = XCreateGC(c->display, c->window, GCGraphicsExposures, &values);
    if (c->gc) connection_ = std::move(c);
}

X11Presenter::~X11Presenter() = default;

bool X11Presenter::works() const { return connection_ != nullptr; }

bool X11Presenter::show(SDL_Surface* surface, std::span<const ChangedArea> areas) {
    XImage* image = connection_ ? connection_->wrap(surface) : nullptr;
    if (!image) return false;
    Connection& c = *connection_;
    // A place that shows one picture may not be in the surface yet: it is copied from the server's
    // copy of the picture, or, where there is none, the caller draws it and presents otherwise.
    for (const ChangedArea& area : areas)
        if (area.picture && !c.kept(area)) return false;
    const SDL_Rect whole{0, 0, surface->w, surface->h};
    for (const ChangedArea& area : areas) {
        SDL_Rect r;
        if (!SDL_IntersectRect(&area.rect, &whole, &r)) continue;
        if (const Pixmap picture = c.kept(area))
            XCopyArea(c.display, picture, c.window, c.gc, area.inPicture.x + r.x - area.rect.x,
                      area.inPicture.y + r.y - area.rect.y, unsigned(r.w), unsigned(r.h), r.x, r.y);
        else
            XPutImage(c.display, c.window, c.gc, image, r.x, r.y, r.x, r.y, unsigned(r.w), unsigned(r.h));
    }
    XFlush(c.display);
    return true;
}

#else

struct X11Presenter::Connection {};
X11Presenter::X11Presenter(SDL_Window*) {}
X11Presenter::~X11Presenter() = default;
bool X11Presenter::show(SDL_Surface*, std::span<const ChangedArea>) { return false; }
bool X11Presenter::works() const { return false; }

#endif

}  // namespace sdl
