/*
 * Matches changed places exactly against two lists, those with a patch and those still being
 * counted; the presenter calls showing(), then counts(), then add() once the canvas is made, so
 * list positions match its canvases.
 */
#include "toolkit/sdl/web/patches.h"

#include <algorithm>

namespace sdl {
namespace {

// Enough for the places a few rounds of the read-outs' ticks and a shot change between them.
constexpr std::size_t kMostSeen = 16;

}  // namespace

int Patches::showing(const SDL_Rect& place) const {
    const auto found = std::find_if(patches_.begin(), patches_.end(), [&](const SDL_Rect& p) { return SDL_RectEquals(&p, &place); });
    return found == patches_.end() ? -1 : int(found - patches_.begin());
}

std::vector<int> Patches::overlapping(const SDL_Rect& place) const {
    std::vector<int> covered;
    for (std::size_t i = 0; i < patches_.size(); ++i)
        if (SDL_HasIntersection(&patches_[i], &place)) covered.push_back(int(i));
    return covered;
}

bool Patches::counts(const SDL_Rect& place, int width, int height) {
    // In a 640 by 480 window a place of up to 9600 pixels qualifies, such as 120 by 80.
    if (int(patches_.size()) >= kMost || place.w <= 0 || place.h <= 0 ||
        long(place.w) * place.h * kLargestPartOfWindow > long(width) * height)
        return false;
    auto found = std::find_if(seen_.begin(), seen_.end(), [&](const Seen& s) { return SDL_RectEquals(&s.place, &place); });
    if (found == seen_.end()) {
        // The entry listed first goes, even if it was counted lately.
        if (seen_.size() == kMostSeen) seen_.erase(seen_.begin());
        seen_.push_back({place, 0});
        // push_back may have moved the entries.
        found = seen_.end() - 1;
    }
    // Two calls give false, the third true.
    if (++found->times < kTimesBeforePatch) return false;
    seen_.erase(found);
    return true;
}

int Patches::add(const SDL_Rect& place) {
    patches_.push_back(place);
    return int(patches_.size()) - 1;
}

// Numbers restart at 0, so the page's patch canvases must go too.
void Patches::clear() {
    patches_.clear();
    seen_.clear();
}

}  // namespace sdl
