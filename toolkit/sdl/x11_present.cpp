#include "toolkit/sdl/x11_present.h"

#ifdef NEBULARK_HAVE_X11
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <unordered_map>

// clang-format off
#include "toolkit/sdl/x11_window.h"
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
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

    // Memory shared with the server, where areas' pixels are put for it to read them from, in
    // turn from its start: each frame's areas follow the last frame's, and the memory is used
    // again from its start once the server has read all that was put there.
    XShmSegmentInfo shared{};
    XImage* sharedImage = nullptr;  // describes one area's pixels in the shared memory at a time
    std::size_t sharedSize = 0, sharedUsed = 0;
    struct Put {
        std::size_t start, end;  // in the shared memory
        unsigned long request;   // the number of the request that reads it
    };
    std::deque<Put> unread;  // puts the server may not have read yet, oldest first

    ~Connection() {
        dropImage(image);
        for (const auto& [bitmap, pixmap] : pictures) XFreePixmap(display, pixmap);
        if (sharedImage) {
            XShmDetach(display, &shared);
            dropImage(sharedImage);
            shmdt(shared.shmaddr);
        }
        if (gc) XFreeGC(display, gc);
    }
    static inline bool attachFailed = false;
    static int onAttachError(Display*, XErrorEvent*) {
        attachFailed = true;
        return 0;
    }
    void share(std::size_t bytes) {
        // A display on another machine has no memory to share (MIT-SHM says so only by an error).
        if (sharedImage || !XShmQueryExtension(display)) return;
        shared.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
        if (shared.shmid < 0) return;
        shared.shmaddr = static_cast<char*>(shmat(shared.shmid, nullptr, 0));
        shared.readOnly = True;
        bool attached = false;
        if (shared.shmaddr != reinterpret_cast<char*>(-1)) {
            attachFailed = false;
            XErrorHandler previous = XSetErrorHandler(onAttachError);
            attached = XShmAttach(display, &shared) && (XSync(display, False), !attachFailed);
            XSetErrorHandler(previous);
        }
        // Marked for removal at once: the system frees it when both sides have let it go.
        shmctl(shared.shmid, IPC_RMID, nullptr);
        if (attached)
            sharedImage = XShmCreateImage(display, visual, unsigned(depth), ZPixmap, shared.shmaddr, &shared, 1, 1);
        if (!sharedImage) {
            if (attached) XShmDetach(display, &shared);
            if (shared.shmaddr != reinterpret_cast<char*>(-1)) shmdt(shared.shmaddr);
            return;
        }
        sharedSize = bytes;
    }
    // Sends one area of the surface from the shared memory; false when it does not fit there.
    bool putShared(const SDL_Surface* surface, const SDL_Rect& r) {
        const std::size_t rowBytes = std::size_t(r.w) * surface->format->BytesPerPixel;
        const std::size_t stride =
            (std::size_t(r.w) * std::size_t(bitsPerPixel) + 31) / 32 * 4;  // as the server reads it
        const std::size_t bytes = (stride * std::size_t(r.h) + 63) / 64 * 64;
        if (!sharedImage || bytes > sharedSize) return false;
        if (sharedUsed + bytes > sharedSize) sharedUsed = 0;
        // Every event the server sends tells how far it has gone through the requests, and
        // some will have come since the last frame (a click's press, say); where the memory
        // may still be read, the server is asked.
        const unsigned long read = LastKnownRequestProcessed(display);
        while (!unread.empty() && unread.front().request <= read) unread.pop_front();
        const auto stillRead = [&](const Put& put) { return put.start < sharedUsed + bytes && sharedUsed < put.end; };
        if (std::any_of(unread.begin(), unread.end(), stillRead)) {
            XSync(display, False);
            unread.clear();
        }
        char* at = shared.shmaddr + sharedUsed;
        const char* from = static_cast<const char*>(surface->pixels) + std::size_t(r.y) * std::size_t(surface->pitch) +
                           std::size_t(r.x) * surface->format->BytesPerPixel;
        for (int y = 0; y < r.h; ++y)
            std::memcpy(at + std::size_t(y) * stride, from + std::size_t(y) * std::size_t(surface->pitch), rowBytes);
        sharedImage->data = at;
        sharedImage->width = r.w;
        sharedImage->height = r.h;
        sharedImage->bytes_per_line = int(stride);
        unread.push_back({sharedUsed, sharedUsed + bytes, NextRequest(display)});
        XShmPutImage(display, window, gc, sharedImage, 0, 0, r.x, r.y, unsigned(r.w), unsigned(r.h), False);
        sharedUsed += bytes;
        return true;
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
    // The server's copy of the picture, sent there the first time; 0 where there is none.
    Pixmap kept(const ui::Bitmap* bitmap, SDL_Surface* drawn) {
        if (!drawn) return 0;
        if (const auto it = pictures.find(bitmap); it != pictures.end()) return it->second;
        XImage* picture = imageOf(drawn);
        if (!picture) return 0;
        const unsigned w = unsigned(drawn->w), h = unsigned(drawn->h);
        const Pixmap pixmap = XCreatePixmap(display, window, w, h, unsigned(depth));
        XPutImage(display, pixmap, gc, picture, 0, 0, 0, 0, w, h);
        dropImage(picture);
        pictures.emplace(bitmap, pixmap);
        return pixmap;
    }
    Pixmap kept(const ChangedArea& area) { return kept(area.bitmap, area.picture); }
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

void X11Presenter::shareMemory(SDL_Surface* surface) {
    // An eighth of the window holds several shots' frames; a new game's deal, which draws more,
    // waits for the server on its way.
    if (connection_) connection_->share(std::size_t(surface->pitch) * std::size_t(surface->h) / 8);
}

void X11Presenter::touchSharedMemory() {
    // A page the system first hands out on a frame's way to the screen costs that frame more
    // than its copy.
    if (connection_ && connection_->sharedImage) std::memset(connection_->shared.shmaddr, 0, connection_->sharedSize);
}

void X11Presenter::keep(const ui::Bitmap& bitmap, SDL_Surface* drawn) {
    if (!connection_ || !drawn) return;
    connection_->kept(&bitmap, drawn);
    XFlush(connection_->display);
}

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
        else if (!c.putShared(surface, r))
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
void X11Presenter::keep(const ui::Bitmap&, SDL_Surface*) {}
bool X11Presenter::works() const { return false; }
void X11Presenter::shareMemory(SDL_Surface*) {}
void X11Presenter::touchSharedMemory() {}

#endif

}  // namespace sdl
