// The built-in ship pictures as the game lays them: the sections of every ship must meet across
// each cell border in the order the sprite tables give, lying down and standing up, and the
// sprites and markers must really be transparent around their shapes.
#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/frmMain.h"
#include "support/gif.h"
#include "support/recording_services.h"

namespace {

Mask maskOf(const ui::Image* sprite) { return decodeMask(sprite->Picture->encoded); }

// How many pixels along a cell border are opaque on both sides of it.
int joinHorizontally(const Mask& left, const Mask& right) {
    int both = 0;
    for (int y = 0; y < left.height; ++y) both += left.at(left.width - 1, y) && right.at(0, y);
    return both;
}
int joinVertically(const Mask& top, const Mask& bottom) {
    int both = 0;
    for (int x = 0; x < top.width; ++x) both += top.at(x, top.height - 1) && bottom.at(x, 0);
    return both;
}

class SpriteArt : public ::testing::Test {
protected:
    void SetUp() override { window.load(); }
    RecordingServices services;
    frmMain window{services};
};

// A section turned the wrong way round, or laid in the wrong order, puts an outer end of the ship
// against its neighbour, and the drawing breaks at the border.
TEST_F(SpriteArt, EveryShipJoinsAcrossItsCellsLyingAndStanding) {
    const struct {
        const char* side;
        const Fleet& fleet;
        const SpriteTable& sprites;
    } sides[] = {{"fed", window.fedFleet, window.fedSprites}, {"k", window.kFleet, window.kSprites}};
    constexpr int kSolidJoin = 3;  // pixels: a hull, a boom or a coupling, not a stray speck
    for (const auto& side : sides) {
        for (int ship = 0; ship < 6; ++ship) {
            const int extent = side.fleet[std::size_t(ship)].extent;
            const auto& row = side.sprites[std::size_t(ship)];
            for (int s = 0; s < extent; ++s) {
                SCOPED_TRACE(std::string(side.side) + " ship " + std::to_string(ship) + " border " + std::to_string(s));
                EXPECT_GE(joinHorizontally(maskOf(row[std::size_t(s)]), maskOf(row[std::size_t(s + 1)])), kSolidJoin)
                    << row[std::size_t(s)]->Picture->name << " | " << row[std::size_t(s + 1)]->Picture->name;
                const std::size_t top = std::size_t(extent + 1 + s);
                EXPECT_GE(joinVertically(maskOf(row[top]), maskOf(row[top + 1])), kSolidJoin)
                    << row[top]->Picture->name << " over " << row[top + 1]->Picture->name;
            }
        }
    }
}

// Ships, markers and wreckage lie over the boards' backdrops: an encoder that marks the wrong
// palette entry as transparent shows them as black boxes.
TEST_F(SpriteArt, SpritesAndMarkersAreTransparentAroundTheirShapes) {
    for (const auto& spec : media::resourceSpecs()) {
        const std::string name(spec.name);
        const bool cellPicture = name.starts_with("imgfed") || name.starts_with("imgk") || name == "hit_img" ||
                                 name == "miss_img" || name.starts_with("img_debris");
        if (!cellPicture) continue;
        SCOPED_TRACE(name);
        const Mask mask = decodeMask(window.media().picture(name)->encoded);
        ASSERT_EQ(mask.width, spec.width);
        ASSERT_EQ(mask.height, spec.height);
        const int right = mask.width - 1, bottom = mask.height - 1;
        EXPECT_FALSE(mask.at(0, 0) || mask.at(right, 0) || mask.at(0, bottom) || mask.at(right, bottom));
        int opaque = 0;
        for (bool o : mask.opaque) opaque += o;
        EXPECT_GT(opaque, mask.width * mask.height / 10);
    }
}

}  // namespace
