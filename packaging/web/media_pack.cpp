// The page's resources come in packs it fetches beside the program (pack_media.py), one per scale,
// not inside the program: the browser then downloads and compiles a program of code alone while
// the bytes arrive in parallel, and a page at pixel ratio 1 never downloads the larger pictures.
// The page hands those packs over before the program starts, and the pack of the sounds the start
// does not play once the program has started; the packs stay for the program's life.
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
#include "toolkit/fail.h"

namespace {

struct Pack {
    std::unique_ptr<std::uint8_t[]> bytes;
    std::size_t size = 0;
    std::vector<std::span<const std::uint8_t>> resources;  // by the index in resourceSpecs()
};
// By number: the later sounds' pack, then the packs of scales 1 to 3.
constexpr int kLaterSounds = 0;
std::array<Pack, 4> packs;
bool laterSoundsSettled = false;  // taken, or found broken

std::uint32_t word(const std::uint8_t* at) {
    std::uint32_t value;
    std::memcpy(&value, at, 4);
    return value;  // the page's memory is little-endian, as the pack is
}

// Every entry names a resource and lies inside the pack; the 1x pack holds every resource but
// sounds, and the later sounds' pack every sound the 1x pack lacks.
bool readIndex(Pack& pack, int number) {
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
    const auto specs = media::resourceSpecs();
    const auto& first = packs[1].resources;
    if (number == kLaterSounds && first.size() != specs.size()) return false;  // the 1x pack comes first
    for (std::size_t i = 0; i < specs.size(); ++i) {
        const bool sound = specs[i].format == media::Format::Wave;
        const bool needed = number == 1 ? !sound : number == kLaterSounds && sound && first[i].empty();
        if (needed && pack.resources[i].empty()) return false;
    }
    return true;
}

// A sound the start does not play, asked for before its pack has come, waits for the page to hand
// the pack over, the browser running meanwhile: the page fetches it as the game starts, and it
// comes about 10 ms later.
std::span<const std::uint8_t> laterSound(std::size_t index) {
    while (!laterSoundsSettled) emscripten_sleep(1);
    const auto& resources = packs[kLaterSounds].resources;
    if (resources.empty()) ui::fail("the page's sounds did not come");
    return resources[index];
}

}  // namespace

extern "C" {

// Room for the pack of that number (0 the later sounds, 1 to 3 the scales), which the page then
// fills.
EMSCRIPTEN_KEEPALIVE std::uint8_t* nebulark_pack_room(int number, int size) {
    if (number < 0 || number > 3 || size < 0) return nullptr;
    Pack& pack = packs[std::size_t(number)];
    pack.bytes = std::make_unique<std::uint8_t[]>(std::size_t(size));
    pack.size = std::size_t(size);
    pack.resources.clear();
    return pack.bytes.get();
}

// Takes the pack the page put into its room; false where it is not a whole pack of ours. The page
// hands over an empty room for a pack that did not come.
EMSCRIPTEN_KEEPALIVE bool nebulark_take_pack(int number) {
    if (number < 0 || number > 3) return false;
    Pack& pack = packs[std::size_t(number)];
    const bool taken = readIndex(pack, number);
    if (!taken) pack.resources.clear();
    if (number == kLaterSounds) laterSoundsSettled = true;
    return taken;
}
}

namespace media {

std::span<const std::uint8_t> resourceBytes(std::size_t index) { return resourceBytesAt(index, 1); }

std::span<const std::uint8_t> resourceBytesAt(std::size_t index, int scale) {
    if (scale < 1 || scale > 3) return {};
    const auto& resources = packs[std::size_t(scale)].resources;
    if (index >= resources.size()) return {};
    return scale == 1 && resources[index].empty() ? laterSound(index) : resources[index];
}

}  // namespace media
