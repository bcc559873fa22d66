#pragma once
// The pictures a whole frame shows, made ready on a second thread while the painter draws it on
// the main one, in the order the painter comes to them: while the painter decodes a large JPEG into
// its place, the thread decodes the GIFs above it. The App owns it for its first frame only. The
// painter takes each picture from it once; one the painter asks for before the thread has begun
// it, the painter makes itself and the thread passes over. The thread reads only the pictures it
// was given, their bytes and the target's pixel format, which nothing changes meanwhile.
#include <SDL.h>

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "toolkit/form.h"
#include "toolkit/sdl/painter.h"

namespace sdl {

class PicturesAhead {
public:
    // Starts making the pictures ready for a target of that format at that scale, in the order given.
    PicturesAhead(std::vector<const ui::Bitmap*> pictures, int scale, const SDL_PixelFormat* format);
    // Lets the thread end after the picture it is on, and frees what nothing took.
    ~PicturesAhead();
    PicturesAhead(const PicturesAhead&) = delete;
    PicturesAhead& operator=(const PicturesAhead&) = delete;

    // The picture made ready, waiting for it if the thread is on it. Empty when it is not one of
    // the pictures, was taken already, is not begun yet (the thread then leaves it), or could not be
    // made (the caller then makes it and reports why).
    HeldPicture take(const ui::Bitmap& bitmap);

private:
    enum class State : std::uint8_t { Waiting, Making, Made, Gone };  // Gone: taken, or left to the caller
    void run();

    const int scale_;
    const SDL_PixelFormat* const format_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<const ui::Bitmap*> pictures_;
    std::vector<HeldPicture> made_;
    std::vector<State> states_;
    bool ending_ = false;
    std::thread thread_;  // last: it starts once the rest is made
};

}  // namespace sdl
