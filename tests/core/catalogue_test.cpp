// The built-in resources against their list: every file is there in its format, at its size and
// with transparency exactly where the list says; the read-outs have their frames; and the picture
// store hands out one shared picture per name.
#include "media/catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <ostream>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "media/names.h"
#include "support/gif.h"

namespace media {
// Test output names a resource by its name rather than by its bytes.
void PrintTo(const ResourceSpec& spec, std::ostream* out) { *out << spec.name; }
}  // namespace media

namespace {

using Bytes = std::span<const std::uint8_t>;

bool startsWith(Bytes bytes, std::string_view prefix) {
    return bytes.size() >= prefix.size() &&
           std::string_view(reinterpret_cast<const char*>(bytes.data()), prefix.size()) == prefix;
}

struct Header {
    int width = 0, height = 0;
    bool transparent = false;
};

// A GIF's size and transparency, when it decodes as one plain full frame.
std::optional<Header> gifHeader(Bytes gif) {
    try {
        const Mask mask = decodeMask(gif);
        return Header{mask.width, mask.height, mask.transparent};
    } catch (const std::runtime_error&) {
        return std::nullopt;
    }
}

// Reads a JPEG's size from its start-of-frame segment.
std::optional<Header> jpegHeader(Bytes jpeg) {
    if (!startsWith(jpeg, "\xFF\xD8\xFF")) return std::nullopt;
    std::size_t at = 2;
    while (at + 9 < jpeg.size()) {
        if (jpeg[at] != 0xFF) return std::nullopt;
        const int marker = jpeg[at + 1];
        const std::size_t length = std::size_t(jpeg[at + 2]) << 8 | jpeg[at + 3];
        const bool startOfFrame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (startOfFrame) return Header{jpeg[at + 7] << 8 | jpeg[at + 8], jpeg[at + 5] << 8 | jpeg[at + 6], false};
        at += 2 + length;
    }
    return std::nullopt;
}

std::uint32_t word(Bytes bytes, std::size_t index) {
    const Bytes w = bytes.subspan(4 * index, 4);
    return std::uint32_t(w[0]) | std::uint32_t(w[1]) << 8 | std::uint32_t(w[2]) << 16 | std::uint32_t(w[3]) << 24;
}

struct IconSize {
    int width, height;
    std::size_t pixels;  // the index of its first pixel's word
};

// The sizes an icon list holds, in its order; nullopt where a size runs past the end.
std::optional<std::vector<IconSize>> iconSizes(Bytes list) {
    if (list.size() % 4 != 0) return std::nullopt;
    std::vector<IconSize> sizes;
    for (std::size_t at = 0, words = list.size() / 4; at < words;) {
        if (at + 2 > words) return std::nullopt;
        const IconSize size{int(word(list, at)), int(word(list, at + 1)), at + 2};
        if (size.width < 1 || size.height < 1 || words - size.pixels < std::size_t(size.width) * size.height)
            return std::nullopt;
        sizes.push_back(size);
        at = size.pixels + std::size_t(size.width) * size.height;
    }
    return sizes;
}

class BuiltInResource : public testing::TestWithParam<media::ResourceSpec> {};

TEST_P(BuiltInResource, IsThereInItsFormatSizeAndTransparency) {
    const media::ResourceSpec& spec = GetParam();
    const Bytes bytes = media::resource(spec.name);
    ASSERT_FALSE(bytes.empty());
    switch (spec.format) {
        case media::Format::Gif:
        case media::Format::Jpeg: {
            const auto header = spec.format == media::Format::Gif ? gifHeader(bytes) : jpegHeader(bytes);
            ASSERT_TRUE(header) << "not a readable picture of its format";
            EXPECT_EQ(header->width, spec.width);
            EXPECT_EQ(header->height, spec.height);
            EXPECT_EQ(header->transparent, spec.transparent);
            break;
        }
        case media::Format::Wave:
            EXPECT_TRUE(startsWith(bytes, "RIFF") && bytes.size() > 12 && startsWith(bytes.subspan(8), "WAVE"));
            break;
        case media::Format::Font:
            EXPECT_TRUE(startsWith(bytes, "OTTO") || startsWith(bytes, std::string_view("\0\1\0\0", 4)));
            break;
        case media::Format::IconSizes: {
            const auto sizes = iconSizes(bytes);
            ASSERT_TRUE(sizes) << "not a whole list of sizes";
            std::vector<int> widths;
            for (const IconSize& size : *sizes) {
                EXPECT_EQ(size.height, size.width);
                widths.push_back(size.width);
            }
            EXPECT_EQ(widths, std::vector<int>(media::kIconSizes.begin(), media::kIconSizes.end()));
            break;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(All, BuiltInResource, testing::ValuesIn(media::resourceSpecs()),
                         [](const testing::TestParamInfo<media::ResourceSpec>& info) {
                             return std::string(info.param.name);
                         });

// The header readers must refuse what they are not given, or the test above proves nothing.
TEST(HeaderReaders, RefuseWrongFormatsAndCutFiles) {
    const Bytes gif = media::resource("img_fedgrid");
    const Bytes jpeg = media::resource("imgHeader");
    const Bytes icons = media::resource("icon_sizes");
    EXPECT_FALSE(gifHeader(jpeg));
    EXPECT_FALSE(jpegHeader(gif));
    EXPECT_FALSE(gifHeader(gif.first(20)));
    EXPECT_FALSE(jpegHeader(jpeg.first(20)));
    EXPECT_FALSE(iconSizes(icons.first(icons.size() - 4)));
    EXPECT_FALSE(iconSizes(icons.first(icons.size() - 1)));
}

// The desktop's 32-pixel icon is the window's "icon" picture: opaque exactly where it is.
TEST(IconSizes, BeginWithTheIconPicture) {
    const Bytes list = media::resource("icon_sizes");
    const auto sizes = iconSizes(list);
    ASSERT_TRUE(sizes && !sizes->empty());
    const IconSize& first = sizes->front();
    const Mask icon = decodeMask(media::resource("icon"));
    ASSERT_EQ(first.width, icon.width);
    ASSERT_EQ(first.height, icon.height);
    for (int y = 0; y < icon.height; ++y)
        for (int x = 0; x < icon.width; ++x)
            ASSERT_EQ(word(list, first.pixels + std::size_t(y) * icon.width + x) >> 24, icon.at(x, y) ? 255u : 0u)
                << "at " << x << ", " << y;
}

struct FrameArray {
    const char* name;
    int frames;
};
void PrintTo(const FrameArray& array, std::ostream* out) { *out << array.name; }

class ReadoutFrames : public testing::TestWithParam<FrameArray> {};

// Each frame is its own picture; only animation1's frames 2 and 3 repeat, to hold the display a beat.
TEST_P(ReadoutFrames, HaveTheirCountAndChangeFromFrameToFrame) {
    const FrameArray& array = GetParam();
    const frmMedia store;
    ASSERT_EQ(store.frameCount(array.name), array.frames);
    for (int i = 0; i < array.frames; ++i) {
        const ui::Image& frame = store.frame(array.name, std::int16_t(i));
        EXPECT_EQ(frame.Index, i);
        EXPECT_EQ(frame.Picture, media::sharedPicture(media::frameName(array.name, i)));
        for (int j = 0; j < i; ++j) {
            const Bytes a = store.frame(array.name, std::int16_t(j)).Picture->encoded, b = frame.Picture->encoded;
            const bool same = std::equal(a.begin(), a.end(), b.begin(), b.end());
            const bool held = std::string_view(array.name) == "animation1" && j == 2 && i == 3;
            EXPECT_EQ(same, held) << "frames " << j << " and " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(All, ReadoutFrames,
                         testing::Values(FrameArray{"animation1", 5}, FrameArray{"animation2", 10},
                                         FrameArray{"animation3", 10}),
                         [](const testing::TestParamInfo<FrameArray>& info) { return std::string(info.param.name); });

// A picture shown in many places is one object over the built-in bytes, whichever store asks.
TEST(PictureStore, ServesOneSharedPicturePerName) {
    const frmMedia store, another;
    for (const char* name : {"imgfed1_1", "imgk6_2b", "hit_img", "miss_img", "img_debris2", "imgBlank", "img_win",
                             "img_lose", "animation2_7"}) {
        SCOPED_TRACE(name);
        const ui::PictureRef& picture = store.picture(name);
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture.get(), store.picture(name).get());
        EXPECT_EQ(picture.get(), another.picture(name).get());
        EXPECT_EQ(picture.get(), media::sharedPicture(name).get());
        EXPECT_EQ(picture->encoded.data(), media::resource(name).data());
        EXPECT_FALSE(store.control(name).Visible);
    }
    EXPECT_NE(store.picture("hit_img").get(), store.picture("miss_img").get());
    // Every picture, the main window's too, is its listed size over its own built-in bytes.
    for (const auto& spec : media::resourceSpecs()) {
        if (!media::isPicture(spec)) continue;
        const ui::PictureRef& picture = media::sharedPicture(spec.name);
        EXPECT_EQ(picture->name, spec.name);
        EXPECT_EQ(picture->width, spec.width) << spec.name;
        EXPECT_EQ(picture->height, spec.height) << spec.name;
        EXPECT_EQ(picture->encoded.data(), media::resource(spec.name).data()) << spec.name;
    }
}

// Asking for what the program does not carry is its own fault: it stops with a line that names
// what was asked for, whichever way it asked.
TEST(PictureStore, StopsWithALineNamingWhatIsMissing) {
    const frmMedia store;
    EXPECT_DEATH(media::resource("NOSUCHSND"), "^nebulark: no built-in resource named NOSUCHSND\n");
    EXPECT_DEATH(media::sharedPicture("HITSND"), "^nebulark: HITSND is not a picture\n");
    EXPECT_DEATH(store.control("imgHeader"), "^nebulark: the picture store has no imgHeader\n");
    EXPECT_DEATH(store.frame("animation1", 5), "^nebulark: no frame 5 of animation1\n");
    EXPECT_DEATH(store.frame("animation4", 0), "^nebulark: no frame 0 of animation4\n");
}

}  // namespace
