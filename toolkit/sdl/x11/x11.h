#pragma once
// The back end's own X11 code, for a window SDL shows on an X server: faster versions of both seams,
// the icon in every size, and what the display says of the desktop's scale. A library of its own,
// built only where X11 is found (NEBULARK_HAVE_X11); without it the program runs the same, through
// SDL alone. This header needs no X11 headers.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "toolkit/sdl/seams.h"

namespace sdl::x11 {

// Shows the changed places of the window's surface, or the whole frame, with one request each and
// XFlush, where SDL would wait for the server (XSync) after every frame, a round trip that wakes
// the program a second time for each. Null where the window is not drawn through SDL's own X11
// framebuffer in a format an XImage can wrap.
std::unique_ptr<Presenter> presenter(SDL_Window* window);

// Sleeps with one poll() of the display's connection. SDL's own wait pumps its queue before and after
// sleeping and asks the connection for events about ten times on each wake-up; when the wake-up is
// only a timer falling due, none of that is needed. Null where the window is not on X11.
std::unique_ptr<EventWait> eventWait(SDL_Window* window);

// Makes the icon list the window offers these sizes (laid out as ui::Form::IconSizes), so that the
// desktop picks the size it shows, and returns true; false where the window is not on X11, or with
// no sizes. SDL 2 offers only the one picture it is given.
bool offerIconSizes(SDL_Window* window, std::span<const std::uint8_t> sizes);

// The display's Xft.dpi resource, which desktops set for their scale and SDL does not read on a
// display with XRandR; empty where it is not set or there is no display.
std::optional<std::string> readXftDpi();

// From now on a lost connection to the display calls `end`, which ends the program: Xlib's own
// handler prints lines of its own and runs the exit handlers.
void endOnLostDisplay(void (*end)());

}  // namespace sdl::x11
