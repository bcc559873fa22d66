// Which of the window's changed places the page gives a canvas of its own: those that come again
// and again (the read-outs' pictures), small ones only, a few at most; and a change under a patch
// reaches the patches it overlaps.
#include "toolkit/sdl/web/patches.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int kWidth = 762, kHeight = 585;
constexpr SDL_Rect kReadout1{28, 106, 122, 42}, kReadout2{172, 90, 105, 75}, kReadout3{488, 128, 84, 55};

// Counts each place in turn, giving a patch to each that should have one; the places that got one.
std::vector<SDL_Rect> patched(sdl::Patches& patches, const std::vector<SDL_Rect>& places) {
    std::vector<SDL_Rect> got;
    for (const SDL_Rect& place : places)
        if (patches.showing(place) < 0 && patches.counts(place, kWidth, kHeight)) {
            patches.add(place);
            got.push_back(place);
        }
    return got;
}

TEST(Patches, GoToSmallPlacesThatComeAgainAndAgain) {
    const SDL_Rect cell{22, 204, 45, 45}, board{22, 204, 360, 360};
    struct Case {
        const char* what;
        std::vector<SDL_Rect> places;
        std::vector<SDL_Rect> patched;
    };
    const Case cases[] = {
        {"a place on its third time, not before", {kReadout1, kReadout1, kReadout1}, {kReadout1}},
        {"twice is not enough", {kReadout1, kReadout1, cell, cell}, {}},
        {"counted between others", {kReadout2, kReadout1, kReadout3, kReadout2, kReadout1, kReadout2, kReadout3,
                                    kReadout1, kReadout3},
         {kReadout2, kReadout1, kReadout3}},
        {"never a large place", {board, board, board, board}, {}},
        {"never an empty one", {{5, 5, 0, 10}, {5, 5, 0, 10}, {5, 5, 0, 10}}, {}},
    };
    for (const Case& c : cases) {
        sdl::Patches patches;
        const std::vector<SDL_Rect> got = patched(patches, c.places);
        ASSERT_EQ(got.size(), c.patched.size()) << c.what;
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_TRUE(SDL_RectEquals(&got[i], &c.patched[i])) << c.what;
            EXPECT_EQ(patches.showing(got[i]), int(i)) << c.what;
        }
    }
}

TEST(Patches, AreFewOverlapAndAreForgottenWithTheWindowsSize) {
    sdl::Patches patches;
    std::vector<SDL_Rect> places;
    for (int i = 0; i < sdl::Patches::kMost + 2; ++i)
        for (int time = 0; time < sdl::Patches::kTimesBeforePatch; ++time) places.push_back({10 + 50 * i, 10, 40, 40});
    EXPECT_EQ(patched(patches, places).size(), std::size_t(sdl::Patches::kMost));

    // A place over two patches, one touched only along its edge, which it does not overlap.
    EXPECT_EQ(patches.overlapping({30, 30, 60, 5}), (std::vector<int>{0, 1}));
    EXPECT_EQ(patches.overlapping({50, 10, 10, 10}), (std::vector<int>{}));
    EXPECT_EQ(patches.overlapping({0, 0, kWidth, kHeight}).size(), std::size_t(sdl::Patches::kMost));

    patches.clear();
    EXPECT_EQ(patches.showing({10, 10, 40, 40}), -1);
    EXPECT_TRUE(patched(patches, {{10, 10, 40, 40}, {10, 10, 40, 40}}).empty());  // counted afresh
}

}  // namespace
