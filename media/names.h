#pragma once
// The one list of everything the program carries built in: every picture with its size, format
// and transparency, every sound with its channels and length, and the label's font. The build-time
// generator makes exactly these, and the program looks them up by these names.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace media {

// IconSizes: the window's icon at each size a desktop may show, one after another, each as its
// width, its height and then its pixels row by row in ARGB (alpha not premultiplied), every value
// a 32-bit little-endian word: the list X11 takes as it is, with nothing to decode.
enum class Format : std::uint8_t { Gif, Jpeg, Wave, Font, IconSizes };
// The sizes in that list, in its order: the 32-pixel "icon" picture first.
inline constexpr std::array kIconSizes{32, 48, 64, 128};

struct ResourceSpec {
    std::string_view name;
    Format format;
    int width = 0;  // pictures only
    int height = 0;
    bool transparent = false;  // GIF with a transparent colour
    int channels = 0;          // waves only
    double seconds = 0.0;
};

constexpr int kWaveRate = 22050;

std::span<const ResourceSpec> resourceSpecs();
bool isPicture(const ResourceSpec& spec);  // a GIF or a JPEG
const ResourceSpec* findSpec(std::string_view name);
std::size_t specIndex(std::string_view name);  // aborts on an unknown name

// Frames of a read-out animation: "animation1" with 5 frames, "animation2" and "animation3" with 10.
struct FrameArraySpec {
    std::string_view name;
    int frames;
};
std::span<const FrameArraySpec> frameArraySpecs();
std::string frameName(std::string_view array, int index);  // "animation2_7"

// The bytes of resource i of resourceSpecs(), defined by the generated data file.
std::span<const std::uint8_t> resourceBytes(std::size_t index);
// The picture of resource i drawn at scale 2 or 3 (1 gives resourceBytes); empty where the build
// drew none.
std::span<const std::uint8_t> resourceBytesAt(std::size_t index, int scale);

}  // namespace media
