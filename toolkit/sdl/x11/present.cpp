#include <SDL.h>

#include "toolkit/sdl/x11/x11.h"

// clang-format off
#include "toolkit/sdl/x11/window.h"
#include <X11/Xutil.h>
// clang-format on

namespace sdl::x11 {
namespace {

class X11Presenter final : public Presenter {
public:
    X11Presenter(SDL_Window* window, const X11Window& x11, Visual* visual, int depth, int bitsPerPixel, GC gc)
        : whole_(window),
          display_(x11.display),
          window_(x11.window),
          visual_(visual),
          depth_(depth),
          bitsPerPixel_(bitsPerPixel),
          gc_(gc) {}
    ~X11Presenter() override {
        dropImage();
        XFreeGC(display_, gc_);
    }
    // Named for what sends the frames, so that a presenter that has had to hand them to SDL is seen.
    const char* name() const override { return handedToSdl_ ? "x11, handing frames to sdl" : "x11"; }
    SDL_Surface* surface() override { return whole_.surface(); }
    bool present(std::span<const SDL_Rect> places) override {
        SDL_Surface* surface = whole_.surface();
        if (!surface) return false;
        // A whole frame too: SDL would send it through shared memory, whose pages the server then
        // maps one by one on its first read, the first frame's (2.3 against 4.6 ms at 2x here).
        XImage* image = wrap(surface);
        if (!image) {
            handedToSdl_ = true;
            return whole_.present(places);
        }
        for (const SDL_Rect& r : places)
            XPutImage(display_, window_, gc_, image, r.x, r.y, r.x, r.y, unsigned(r.w), unsigned(r.h));
        XFlush(display_);
        return true;
    }

private:
    // The surface's pixels as an XImage that does not own them, made anew when SDL has replaced
    // them; null when their format is not the window's.
    XImage* wrap(SDL_Surface* surface) {
        if (image_ && image_->data == static_cast<char*>(surface->pixels) && image_->width == surface->w &&
            image_->height == surface->h && image_->bytes_per_line == surface->pitch)
            return image_;
        dropImage();
        const SDL_PixelFormat* f = surface->format;
        if (f->BytesPerPixel * 8 != bitsPerPixel_ || visual_->red_mask != f->Rmask || visual_->green_mask != f->Gmask ||
            visual_->blue_mask != f->Bmask)
            return nullptr;
        image_ = XCreateImage(display_, visual_, unsigned(depth_), ZPixmap, 0, static_cast<char*>(surface->pixels),
                              unsigned(surface->w), unsigned(surface->h), 32, surface->pitch);
        // The surface holds pixels in this machine's byte order; Xlib swaps them where the server differs.
        if (image_) image_->byte_order = SDL_BYTEORDER == SDL_BIG_ENDIAN ? MSBFirst : LSBFirst;
        return image_;
    }
    void dropImage() {
        if (!image_) return;
        image_->data = nullptr;  // the surface's
        XDestroyImage(image_);
        image_ = nullptr;
    }

    WindowSurfacePresenter whole_;
    Display* display_;
    Window window_;
    Visual* visual_;
    int depth_, bitsPerPixel_;
    GC gc_;
    XImage* image_ = nullptr;
    bool handedToSdl_ = false;  // some frame, for want of an XImage of the surface's pixels
};

}  // namespace

std::unique_ptr<Presenter> presenter(SDL_Window* window) {
    // With a renderer behind the window's surface (SDL's choice unless told "0"), the window's
    // pixels are the renderer's to show.
    if (SDL_GetHintBoolean(SDL_HINT_FRAMEBUFFER_ACCELERATION, SDL_TRUE)) return nullptr;
    const X11Window x11 = x11WindowOf(window);
    if (!x11.display) return nullptr;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(x11.display, x11.window, &attributes)) return nullptr;
    // Pixels by colour masks, as SDL's framebuffer has them (Xvfb's default visual is DirectColor).
    if (attributes.visual->c_class != TrueColor && attributes.visual->c_class != DirectColor) return nullptr;
    int bitsPerPixel = 0, count = 0;
    if (XPixmapFormatValues* formats = XListPixmapFormats(x11.display, &count)) {
        for (int i = 0; i < count; ++i)
            if (formats[i].depth == attributes.depth) bitsPerPixel = formats[i].bits_per_pixel;
        XFree(formats);
    }
    GC gc = XCreateGC(x11.display, x11.window, 0, nullptr);
    if (!gc) return nullptr;
    return std::make_unique<X11Presenter>(window, x11, attributes.visual, attributes.depth, bitsPerPixel, gc);
}

}  // namespace sdl::x11
