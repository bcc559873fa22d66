#pragma once
// What the program does only while it starts, to show its first frame sooner: it decodes the
// window's pictures on a second thread while SDL starts on the first, at the scale the window will
// most likely have (the choice waits for SDL's video), and it keeps libX11 from
// reading the locale's table of compose sequences, which only typed text needs and the game reads
// none. Both end once the first frame is up.
#include <SDL.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/form.h"

namespace sdl {

class QuickStart {
public:
    // Starts decoding the pictures, in the order given (the first frame's largest first pays best),
    // at the scale `guessScale` gives, which the second thread asks first.
    QuickStart(std::vector<ui::PictureRef> pictures, std::function<int()> guessScale);
    // Lets the decoding thread end after the picture it is on, frees what nothing took and puts the
    // environment back.
    ~QuickStart();
    QuickStart(const QuickStart&) = delete;
    QuickStart& operator=(const QuickStart&) = delete;

    // The picture decoded on the second thread as drawn at `scale`, waiting for it if the thread is
    // decoding it: the caller owns it. Null when it is not one of the pictures, was asked for
    // already, is not begun yet (the thread then leaves it to the caller), failed to decode, was
    // decoded at another scale (or is not drawn at this one), or no start is going on.
    static SDL_Surface* takeDecoded(const ui::Bitmap& bitmap, int scale);

private:
    struct Decoding;
    static Decoding* current_;  // the one start going on
    Decoding* decoding_ = nullptr;
    std::optional<std::string> composeFile_;  // the user's own XCOMPOSEFILE, put back at the end
};

}  // namespace sdl
