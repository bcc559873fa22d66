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
#include "support/recording_services.h"

namespace {

// Which pixels of a one-frame GIF are opaque: just enough of a decoder for the built-in pictures.
struct Mask {
    int width = 0, height = 0;
    std::vector<bool> opaque;
    bool at(int x, int y) const { return opaque[std::size_t(y) * width + x]; }
};

Mask decodeMask(std::span<const std::uint8_t> gif) {
    std::size_t at = 0;
    auto need = [&](std::size_t n) {
        if (at + n > gif.size()) throw std::runtime_error("GIF ends early");
    };
    auto u8 = [&] { need(1); return int(gif[at++]); };
    auto u16 = [&] { const int lo = u8(); return lo | (u8() << 8); };
    auto subBlocks = [&] {
        std::vector<std::uint8_t> data;
        for (int n = u8(); n != 0; n = u8()) {
            need(std::size_t(n));
            data.insert(data.end(), gif.begin() + std::ptrdiff_t(at), gif.begin() + std::ptrdiff_t(at + n));
            at += std::size_t(n);
        }
        return data;
    };
    need(6);
    if (std::string(gif.begin(), gif.begin() + 6) != "GIF89a") throw std::runtime_error("not a GIF89a");
    at = 6;
    Mask mask;
    mask.width = u16();
    mask.height = u16();
    const int screenFlags = u8();
    at += 2;
    if (screenFlags & 0x80) at += std::size_t(3) << ((screenFlags & 7) + 1);
    int transparent = -1;
    for (;;) {
        const int block = u8();
        if (block == 0x21) {
            const int label = u8();
            const auto data = subBlocks();
            if (label == 0xF9 && data.size() == 4 && (data[0] & 1)) transparent = data[3];
            continue;
        }
        if (block != 0x2C) throw std::runtime_error("no image in the GIF");
        const int left = u16(), top = u16(), w = u16(), h = u16(), flags = u8();
        if (left != 0 || top != 0 || w != mask.width || h != mask.height || (flags & 0xC0))
            throw std::runtime_error("GIF image is not one plain full frame");
        const int minCode = u8();
        const auto data = subBlocks();

        // LZW with variable-width codes, least significant bit first.
        const int clear = 1 << minCode, end = clear + 1;
        std::vector<std::vector<std::uint8_t>> table;
        auto reset = [&] {
            table.assign(std::size_t(end + 1), {});
            for (int i = 0; i < clear; ++i) table[std::size_t(i)] = {std::uint8_t(i)};
        };
        reset();
        std::vector<std::uint8_t> pixels;
        int width = minCode + 1, previous = -1;
        std::size_t bit = 0;
        while (bit + std::size_t(width) <= data.size() * 8) {
            int code = 0;
            for (int i = 0; i < width; ++i, ++bit) code |= ((data[bit / 8] >> (bit % 8)) & 1) << i;
            if (code == clear) {
                reset();
                width = minCode + 1;
                previous = -1;
                continue;
            }
            if (code == end) break;
            std::vector<std::uint8_t> entry;
            if (code < int(table.size())) {
                entry = table[std::size_t(code)];
                if (previous >= 0) {
                    auto grown = table[std::size_t(previous)];
                    grown.push_back(entry[0]);
                    table.push_back(std::move(grown));
                }
            } else {
                if (previous < 0) throw std::runtime_error("bad LZW code");
                entry = table[std::size_t(previous)];
                entry.push_back(entry[0]);
                table.push_back(entry);
            }
            pixels.insert(pixels.end(), entry.begin(), entry.end());
            previous = code;
            if (int(table.size()) == (1 << width) && width < 12) ++width;
        }
        if (pixels.size() < std::size_t(w) * h) throw std::runtime_error("GIF image data ends early");
        mask.opaque.resize(std::size_t(w) * h);
        for (std::size_t i = 0; i < mask.opaque.size(); ++i) mask.opaque[i] = pixels[i] != transparent;
        return mask;
    }
}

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
