#include "toolkit/sdl/quick_start.h"

#include <array>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <utility>

#include "toolkit/sdl/density.h"
#include "toolkit/sdl/helpers.h"
#include "toolkit/sdl/jpeg_into.h"
#include "toolkit/sdl/monitor.h"
#include "toolkit/sdl/picture_decoder.h"

namespace sdl {

// Each picture is decoded into a new surface of its own, which needs nothing of SDL's video, so
// the decoding threads and SDL's start on the main thread share nothing but this. Two threads
// decode, each taking the next picture not begun: at 2x and 3x one alone would still be decoding
// when the first frame is drawn. A picture that the painter asks for before a thread has begun it,
// the painter decodes itself and the threads pass over it: all decode while the first frame is
// drawn, and none waits long for another.
struct QuickStart::Decoding {
    enum class State : std::uint8_t { Waiting, Decoding, Decoded, Gone };  // Gone: taken or left to the painter
    std::function<int()> guessScale;
    int scale = 0;  // the scale guessed, 0 until then
    std::vector<ui::PictureRef> pictures;
    std::vector<SDL_Surface*> surfaces;
    std::vector<State> states;
    Monitor monitor;
    bool ending = false;  // the first frame is up: what is not begun is not wanted
    std::array<std::size_t, 2> helpers{};  // the two tasks started on helper threads

    // The first thread guesses the scale (it reads the display); the other waits for the guess.
    void run(bool guesses) {
        std::unique_lock lock(monitor);
        if (guesses) {
            lock.unlock();
            const int guessed = guessScale();
            lock.lock();
            scale = guessed;
            monitor.notifyAll();
        } else {
            monitor.wait([&] { return scale != 0 || ending; });
        }
        const int at = scale;
        for (std::size_t i = 0; i < pictures.size(); ++i) {
            if (ending) return;
            if (states[i] != State::Waiting) continue;
            states[i] = State::Decoding;
            lock.unlock();
            const auto bytes = pictures[i]->encodedAt(at);
            // A failure leaves it null, and so does a picture not drawn at this scale, or one the
            // painter draws straight from its JPEG: the painter then decodes it itself, and reports
            // the error.
            SDL_Surface* surface = bytes.empty() || jpegDrawnInPlace(bytes) ? nullptr : decodeBuiltIn(bytes);
            lock.lock();
            surfaces[i] = surface;
            states[i] = surface ? State::Decoded : State::Gone;
            monitor.notifyAll();
        }
    }
};

QuickStart::Decoding* QuickStart::current_ = nullptr;

namespace {
constexpr const char* kComposeFile = "XCOMPOSEFILE";
}  // namespace

QuickStart::QuickStart(std::vector<ui::PictureRef> pictures, std::function<int()> guessScale) {
#ifdef __GLIBC__
    // Every thread allocates from the one heap. With a heap of its own, the decoding thread (and
    // the one that draws JPEGs beside the painter) would leave what it allocated and the main
    // thread freed resident in a heap that the main thread never uses again: 0.3 MiB at start-up.
    mallopt(M_ARENA_MAX, 1);
#endif
#ifndef _WIN32
    // libX11 reads the compose table when SDL opens the input method. An empty one is read at once.
    // The variable is changed before the decoding thread starts and put back after it ends, so that
    // no thread reads the environment while it changes.
    if (const char* own = std::getenv(kComposeFile)) composeFile_ = own;
    setenv(kComposeFile, "/dev/null", 1);
#endif
    if (pictures.empty() || current_) return;
    prepareXlib();  // the guess reads the X display while SDL opens it
    decoding_ = new Decoding;
    decoding_->guessScale = std::move(guessScale);
    decoding_->surfaces.assign(pictures.size(), nullptr);
    decoding_->states.assign(pictures.size(), Decoding::State::Waiting);
    decoding_->pictures = std::move(pictures);
    current_ = decoding_;
    for (std::size_t i = 0; i < decoding_->helpers.size(); ++i)
        decoding_->helpers[i] = Helpers::start([d = decoding_, guesses = i == 0] { d->run(guesses); });
}

QuickStart::~QuickStart() {
    if (decoding_) {
        {
            const std::lock_guard lock(decoding_->monitor);
            decoding_->ending = true;
            decoding_->monitor.notifyAll();
        }
        for (const std::size_t helper : decoding_->helpers) Helpers::finish(helper);
        for (SDL_Surface* surface : decoding_->surfaces) SDL_FreeSurface(surface);
        if (current_ == decoding_) current_ = nullptr;
        delete decoding_;
    }
#ifndef _WIN32
    if (composeFile_)
        setenv(kComposeFile, composeFile_->c_str(), 1);
    else
        unsetenv(kComposeFile);
#endif
}

SDL_Surface* QuickStart::takeDecoded(const ui::Bitmap& bitmap, int scale) {
    Decoding* d = current_;
    if (!d) return nullptr;
    for (std::size_t i = 0; i < d->pictures.size(); ++i) {
        if (d->pictures[i].get() != &bitmap) continue;
        const std::lock_guard lock(d->monitor);
        d->monitor.wait([&] { return d->scale != 0 && (d->scale != scale || d->states[i] != Decoding::State::Decoding); });
        if (d->scale != scale) return nullptr;
        if (std::exchange(d->states[i], Decoding::State::Gone) != Decoding::State::Decoded) return nullptr;
        return std::exchange(d->surfaces[i], nullptr);
    }
    return nullptr;
}

}  // namespace sdl
