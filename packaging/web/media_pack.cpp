// The page's resources come in packs it fetches beside the program (pack_media.py), one per scale,
// not inside the program: the browser then downloads and compiles a program of code alone while
// the bytes arrive in parallel, and a page at pixel ratio 1 never downloads the larger pictures.
// The page hands each pack over before the program starts; the packs stay for the program's life.
// Defining the resources' bytes here, the page's program links none of the generated data file.
#include <emscripten.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "media/names.h"

namespace {

struct Pack {
    std::unique_ptr<std::uint8_t[]> bytes;
    std::size_t size = 0;
    std::vector<std::span<const std::uint8_t>> resources;  // by the index in resourceSpecs()
};
std::array<Pack, 3> packs;

std::uint32_t word(const std::uint8_t* at) {
    std::uint32_t value;
    std::memcpy(&value, at, 4);
    return value;  // the page's memory is little-endian, as the pack is
}

// Every entry names a resource and lies inside the pack, and at 1x every resource is there.
bool readIndex(Pack& pack, int scale) {
    const std::uint8_t* const bytes = pack.bytes.get();
    const std::size_t size = pack.size;
    if (size < 8 || std::memcmp(bytes, "NBPK", 4) != 0) return false;
    const std::size_t count = word(bytes + 4);
    pack.resources.assign(media::resourceSpecs().size(), {});
    std::size_t at = 8;
    for (std::size_t i = 0; i < count; ++i) {
        if (at >= size || size - at < 1u + bytes[at] + 8u) return false;
        const std::string_view name(reinterpret_cast<const char*>(bytes + at + 1), bytes[at]);
        at += 1 + name.size();
        const std::size_t offset = word(bytes + at), length = word(bytes + at + 4);
        at += 8;
        const media::ResourceSpec* spec = media::findSpec(name);
        if (!spec || offset > size || length > size - offset) return false;
        pack.resources[std::size_t(spec - media::resourceSpecs().data())] = {bytes + offset, length};
    }
    if (scale == 1)
        for (const auto& resource : pack.resources)
            if (resource.empty()) return false;
    return true;
}

}  // namespace

extern "C" {

// Room for the pack of that scale, which the page then fills.
EMSCRIPTEN_KEEPALIVE std::uint8_t* nebulark_pack_room(int scale, int size) {
    if (scale < 1 || scale > 3 || size < 0) return nullptr;
    Pack& pack = packs[std::size_t(scale - 1)];
    pack.bytes = std::make_unique<std::uint8_t[]>(std::size_t(size));
    pack.size = std::size_t(size);
    pack.resources.clear();
    return pack.bytes.get();
}

// Takes the pack the page put into its room; false where it is not a whole pack of ours.
EMSCRIPTEN_KEEPALIVE bool nebulark_take_pack(int scale) {
    if (scale < 1 || scale > 3) return false;
    Pack& pack = packs[std::size_t(scale - 1)];
    if (readIndex(pack, scale)) return true;
    pack.resources.clear();
    return false;
}
}

namespace media {

std::span<const std::uint8_t> resourceBytes(std::size_t index) { return resourceBytesAt(index, 1); }

std::span<const std::uint8_t> resourceBytesAt(std::size_t index, int scale) {
    if (scale < 1 || scale > 3) return {};
    const auto& resources = packs[std::size_t(scale - 1)].resources;
    return index < resources.size() ? resources[index] : std::span<const std::uint8_t>{};
}

}  // namespace media
