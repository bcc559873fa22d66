#include "toolkit/sdl/pictures_ahead.h"

#include <utility>

namespace sdl {

PicturesAhead::PicturesAhead(std::vector<const ui::Bitmap*> pictures, int scale, const SDL_PixelFormat* format)
    : scale_(scale),
      format_(format),
      pictures_(std::move(pictures)),
      made_(pictures_.size()),
      states_(pictures_.size(), State::Waiting),
      thread_([this] { run(); }) {}

PicturesAhead::~PicturesAhead() {
    {
        const std::lock_guard lock(mutex_);
        ending_ = true;
    }
    thread_.join();
}

void PicturesAhead::run() {
    std::unique_lock lock(mutex_);
    for (std::size_t i = 0; i < pictures_.size() && !ending_; ++i) {
        if (states_[i] != State::Waiting) continue;
        states_[i] = State::Making;
        lock.unlock();
        HeldPicture made = holdPicture(*pictures_[i], scale_, format_);
        lock.lock();
        states_[i] = made ? State::Made : State::Gone;
        made_[i] = std::move(made);
        changed_.notify_all();
    }
}

HeldPicture PicturesAhead::take(const ui::Bitmap& bitmap) {
    std::unique_lock lock(mutex_);
    for (std::size_t i = 0; i < pictures_.size(); ++i) {
        if (pictures_[i] != &bitmap) continue;
        changed_.wait(lock, [&] { return states_[i] != State::Making; });
        if (std::exchange(states_[i], State::Gone) != State::Made) return {};
        return std::move(made_[i]);
    }
    return {};
}

}  // namespace sdl
