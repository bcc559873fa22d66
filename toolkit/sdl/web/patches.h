#pragma once
// Which of the window's changed places the page shows through a small canvas of their own, laid
// over the window's canvas at the same place. The browser copies a whole canvas into what it shows
// for each update of it, however little changed: for a read-out's tick, 1.8 MB at ratio 1 and
// 7 MB at ratio 2. A place the game redraws again and again on its own (a read-out's picture) gets
// a patch once it has come often enough, and each of its updates then costs the browser a copy of
// that small canvas alone. Plain bookkeeping, with no browser in it: the presenter makes the
// canvases.
#include <SDL.h>

#include <vector>

namespace sdl {

class Patches {
public:
    // The read-outs', and one more.
    static constexpr int kMost = 4;
    // A place that has come this many times gets a patch...
    static constexpr int kTimesBeforePatch = 3;
    // ...if it is no larger than this part of the window (a read-out is about 1/60).
    static constexpr int kLargestPartOfWindow = 32;

    // The patch that shows exactly this place, or -1.
    int showing(const SDL_Rect& place) const;
    // The patches that a changed place covers in part or whole: each is given that part again,
    // from the window's pixels, as it lies over what changed.
    std::vector<int> overlapping(const SDL_Rect& place) const;
    // Counts a place put on the window's canvas (of width by height pixels); true once it should
    // have a patch of its own, which add() then gives it.
    bool counts(const SDL_Rect& place, int width, int height);
    // The new patch's number (0, 1, ...), showing `place`.
    int add(const SDL_Rect& place);
    const SDL_Rect& place(int patch) const { return patches_[std::size_t(patch)]; }
    // No more patches, and none counted: the window's canvas has a new size.
    void clear();

private:
    struct Seen {
        SDL_Rect place;
        int times;
    };
    std::vector<SDL_Rect> patches_;
    std::vector<Seen> seen_;  // the places counted, the oldest dropped first when there are too many
};

}  // namespace sdl
