#pragma once
// Shows the changed parts of the window on X11 without waiting for the X server. SDL 2 ends every
// present with XSync, a round trip that wakes the program a second time for each frame; here the
// pixels go out through memory shared with the server (or, on a display that has none to share,
// in the requests themselves), and XFlush waits for nothing. A place that shows nothing but one
// opaque picture (a read-out's frame) is copied on the server from that picture, sent once to a
// pixmap of the server's, ahead of time or the first time it shows: a short request a tick
// instead of the picture's pixels. Full frames, other drivers and window formats an XImage cannot
// wrap stay with SDL.
#include <SDL.h>

#include <memory>
#include <span>

#include "toolkit/sdl/painter.h"

namespace sdl {

class X11Presenter {
public:
    // Inert where the window is not drawn through SDL's own X11 framebuffer.
    explicit X11Presenter(SDL_Window* window);
    ~X11Presenter();
    X11Presenter(const X11Presenter&) = delete;
    X11Presenter& operator=(const X11Presenter&) = delete;

    // Whether show() can work at all, copying pictures on the server.
    bool works() const;
    // Sends these areas of the window's surface to the window and returns true; false when it
    // cannot (the caller then presents through SDL). An area that names its picture is copied
    // from the server's copy of it, so the surface need not hold it there yet; when such an area
    // cannot be copied, nothing is sent and the result is false.
    bool show(SDL_Surface* surface, std::span<const ChangedArea> areas);
    // Sends the server its copy of the picture now, drawn in the window's format, so that the
    // first frame that shows it alone sends only the copy.
    void keep(const ui::Bitmap& bitmap, SDL_Surface* drawn);
    // From now on the pixels of the areas show() sends go through memory shared with the server,
    // where it offers that: the server reads them from there, and neither side copies them
    // through the connection. Waits for the server once, so it is called after the first frame.
    void shareMemory(SDL_Surface* surface);
    // Has the system hand out the shared memory's pages now, while the program idles.
    void touchSharedMemory();

private:
    struct Connection;
    std::unique_ptr<Connection> connection_;  // null where it cannot work
};

}  // namespace sdl
