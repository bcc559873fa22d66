#pragma once
// What two more threads do of the first frame while the painter draws it on the main one. Each of
// the three first has the system make its third of the target's memory ready (the painter's thread
// as this starts). Then the threads draw the large JPEGs that lie on nothing straight into their
// places (the banner, the boards' backdrops), and make the other pictures ready, the largest first,
// while the painter works from the bottom of the stacking order up. The App owns it for its first
// frame only. A job the painter comes to before a thread has begun it, the painter does itself and
// the threads pass over; one a thread is on, the painter waits for. The threads read only the
// pictures they were given, their bytes and the target's pixel format, and write only the places
// they were given, which nothing below them overlaps and which the painter draws over only once
// they are done.
#include <SDL.h>

#include <array>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <vector>

#include "toolkit/form.h"
#include "toolkit/sdl/painter.h"

namespace sdl {

class PicturesAhead {
public:
    struct Job {
        ui::PictureRef picture;  // held, so that even an end by exit(), which frees the catalogue, leaves it
        bool inPlace = false;    // drawn straight into the target at `at`, or else made ready
        SDL_Point at{};
    };
    // What the thread does of a whole frame of the form for this painter, bottom up: the pictures
    // the form shows, each once.
    static std::vector<Job> jobsFor(const ui::Form& form, const Painter& painter, int scale);
    // Starts the jobs for the target at that scale.
    PicturesAhead(std::vector<Job> jobs, int scale, SDL_Surface* target);
    // Lets the threads end after the jobs they are on, and frees what nothing took.
    ~PicturesAhead();
    PicturesAhead(const PicturesAhead&) = delete;
    PicturesAhead& operator=(const PicturesAhead&) = delete;

    // The picture made ready, waiting for it if a thread is on it. Empty when it is not one of
    // the pictures, was taken already, is not begun yet (the threads then leave it), or could not be
    // made (the caller then makes it and reports why).
    HeldPicture take(const ui::Bitmap& bitmap);
    // Whether a thread has drawn this picture into its place, waiting for it if a thread is on it.
    // False when it is not one of the places, is not begun yet (the threads then leave it to the
    // caller), or could not be drawn whole.
    bool drawn(const ui::Bitmap& bitmap);

private:
    enum class State : std::uint8_t { Waiting, Working, Done, Gone };  // Gone: taken, left or failed
    void run();
    std::size_t nextJob() const;  // the waiting job a thread begins next; the count when none is left
    static int SDLCALL runOn(void* ahead);
    // The state of that job once no thread is on it; Gone from then on.
    State settle(const ui::Bitmap& bitmap, bool inPlace, std::unique_lock<std::mutex>& lock, std::size_t& index);

    const int scale_;
    SDL_Surface* const target_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Job> jobs_;
    std::vector<HeldPicture> made_;
    std::vector<State> states_;
    bool ending_ = false;
    int partsTaken_ = 0;  // of the target's memory, made ready by the threads
    // SDL's threads, for SDL frees what its calls keep for a thread (the text of its last error)
    // only on threads of its own. Last: they start once the rest is made.
    std::array<SDL_Thread*, 2> threads_;
};

}  // namespace sdl
