#pragma once
// The process around the window on Unix desktops: what comes before anything else, and how the
// program ends when the terminal or the session asks it to (an interrupt, a termination request,
// a hang-up). SDL and Xlib wait for the display and the window manager with no limit of their
// own, so while the program starts, such a request ends it at once with status 0, and a start that
// has not shown the window within 10 s ends with one line and status 1. Once the window is up, a
// request closes it as the close box does, and the program ends within a second whatever it is
// doing. On Windows and in a browser page none of this applies, and these do nothing.

namespace sdl {

// The first thing main does. Standard input, output and error that were closed are opened on
// /dev/null: a connection to the display would otherwise take one of them, and a line written to
// stderr would go into it. Then the three requests are caught (those ignored, as under nohup,
// stay ignored), the start-up's limit is set, and the X display's loss is given the game's line.
void beginProcess();

// The window is up and its event loop reads endRequested() from now on.
void windowIsUp();

// Whether the program has been asked to end since the window came up.
bool endRequested();

// Ends the program at once with that status, after writing `line` (one line ending in a newline,
// or null for none) to stderr; no destructors run. Safe from a signal handler, and safe when two
// threads come to it together: the first ends the program and the other waits for that.
[[noreturn]] void endNow(const char* line, int status);

}  // namespace sdl
