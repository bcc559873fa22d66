#include "toolkit/sdl/pictures_ahead.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#ifdef __linux__
#include <sys/mman.h>
#include <unistd.h>
#endif

#include "toolkit/sdl/jpeg_into.h"

namespace sdl {

namespace {

// Has the system give the part of the target's memory its pages at once, without changing what
// they hold. A new window's memory has none: without this, the first write to each page stops to
// get one, which at 2x took 6-7 ms of the first frame (1,750 pages, mostly while the background was
// filled, on the painter's thread). Where the system cannot, each page comes with its first write.
void preparePart(const SDL_Surface* target, int part) {
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
    constexpr int kParts = 3;  // of the target's memory: one for the painter's thread, one for each helper
    const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const auto begin = reinterpret_cast<std::uintptr_t>(target->pixels);
    const std::uintptr_t bytes = std::uintptr_t(target->pitch) * std::uintptr_t(target->h);
    const std::uintptr_t from = (begin + bytes * std::uintptr_t(part) / kParts) / page * page;
    const std::uintptr_t to =
        part + 1 == kParts ? begin + bytes : (begin + bytes * std::uintptr_t(part + 1) / kParts) / page * page;
    if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE);
#else
    (void)target;
    (void)part;
#endif
}

}  // namespace

PicturesAhead::PicturesAhead(std::vector<Job> jobs, int scale, SDL_Surface* target)
    : scale_(scale),
      target_(target),
      jobs_(std::move(jobs)),
      made_(jobs_.size()),
      states_(jobs_.size(), State::Waiting),
      threads_{SDL_CreateThread(runOn, "nebulark-ahead", this), SDL_CreateThread(runOn, "nebulark-ahead", this)} {
    preparePart(target_, 0);
}

int SDLCALL PicturesAhead::runOn(void* ahead) {
    static_cast<PicturesAhead*>(ahead)->run();
    return 0;
}

std::vector<PicturesAhead::Job> PicturesAhead::jobsFor(const ui::Form& form, const Painter& painter, int scale) {
    // A large JPEG that no control below it overlaps is drawn into its place by the thread; one
    // over other controls, by the painter in its turn. Every other picture is made ready ahead.
    std::vector<Job> jobs;
    std::vector<SDL_Rect> below;
    for (const ui::Control* control : form.controls()) {
        if (!control->Visible) continue;
        const ui::PictureRef* picture = control->kind == ui::ControlKind::Image
                                            ? &static_cast<const ui::Image&>(*control).Picture.value()
                                            : nullptr;
        const SDL_Rect bounds{control->left, control->top, picture && *picture ? (*picture)->width : control->width,
                              picture && *picture ? (*picture)->height : control->height};
        const bool onNothing = std::none_of(below.begin(), below.end(),
                                            [&](const SDL_Rect& r) { return SDL_HasIntersection(&r, &bounds); });
        below.push_back(bounds);
        if (!picture || !*picture) continue;
        if (std::any_of(jobs.begin(), jobs.end(), [&](const auto& job) { return job.picture == *picture; })) continue;
        if (!painter.drawnInPlace(**picture))
            jobs.push_back({*picture});
        else if (onNothing)
            jobs.push_back({*picture, true, {bounds.x * scale, bounds.y * scale}});
    }
    return jobs;
}

PicturesAhead::~PicturesAhead() {
    {
        const std::lock_guard lock(mutex_);
        ending_ = true;
    }
    // A thread that could not be started leaves its jobs to the other and to the painter.
    for (SDL_Thread* thread : threads_) SDL_WaitThread(thread, nullptr);
}

void PicturesAhead::run() {
    std::unique_lock lock(mutex_);
    const int part = ++partsTaken_;
    lock.unlock();
    preparePart(target_, part);
    lock.lock();
    for (std::size_t i; !ending_ && (i = nextJob()) < jobs_.size();) {
        states_[i] = State::Working;
        const Job job = jobs_[i];
        lock.unlock();
        HeldPicture made;
        const SDL_Rect whole{0, 0, target_->w, target_->h};
        const bool done = job.inPlace
                              ? drawJpegInPlace(job.picture->encodedAt(scale_), target_, job.at.x, job.at.y, whole)
                              : bool(made = holdPicture(*job.picture, scale_, target_->format));
        lock.lock();
        states_[i] = done ? State::Done : State::Gone;
        made_[i] = std::move(made);
        changed_.notify_all();
    }
}

std::size_t PicturesAhead::nextJob() const {
    // The large JPEGs first, from the top down: they are the longest jobs, and the painter, which
    // draws the lowest of them itself, would otherwise come to another before a thread has begun it.
    // Then the largest of the other pictures, the highest of equals first, while the painter makes
    // the lower ones it comes to.
    const auto area = [](const Job& job) { return long(job.picture->width) * job.picture->height; };
    std::size_t next = jobs_.size();
    for (std::size_t i = jobs_.size(); i-- > 0;) {
        if (states_[i] != State::Waiting) continue;
        if (next == jobs_.size()) {
            next = i;
            continue;
        }
        const Job &job = jobs_[i], &best = jobs_[next];
        if (job.inPlace != best.inPlace ? job.inPlace : !job.inPlace && area(job) > area(best)) next = i;
    }
    return next;
}

PicturesAhead::State PicturesAhead::settle(const ui::Bitmap& bitmap, bool inPlace, std::unique_lock<std::mutex>& lock,
                                           std::size_t& index) {
    for (index = 0; index < jobs_.size(); ++index) {
        if (jobs_[index].picture.get() != &bitmap || jobs_[index].inPlace != inPlace) continue;
        changed_.wait(lock, [&] { return states_[index] != State::Working; });
        return std::exchange(states_[index], State::Gone);
    }
    return State::Gone;
}

HeldPicture PicturesAhead::take(const ui::Bitmap& bitmap) {
    std::unique_lock lock(mutex_);
    std::size_t index = 0;
    if (settle(bitmap, false, lock, index) != State::Done) return {};
    return std::move(made_[index]);
}

bool PicturesAhead::drawn(const ui::Bitmap& bitmap) {
    std::unique_lock lock(mutex_);
    std::size_t index = 0;
    return settle(bitmap, true, lock, index) == State::Done;
}

}  // namespace sdl
