#pragma once
// The one writer of the game's waves: 16-bit PCM RIFF WAVE images at 22050 frames a second, with
// an optional sampler loop.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "media/gen/mediagen.h"

namespace mediagen::sounds {

using Channel = std::vector<double>;  // samples in [-1, 1]

// A forward loop that repeats for ever; `end` is the last frame played before jumping to `start`.
struct Loop {
    std::uint32_t start = 0;
    std::uint32_t end = 0;
};

// The complete file image. Every channel must have the same length; samples are rounded to 16 bits
// and anything past full scale is clamped.
std::vector<std::uint8_t> waveFile(const std::vector<Channel>& channels, std::optional<Loop> loop = {});

// The number of frames the resource list gives the named wave.
std::size_t framesOf(std::string_view name);

// Checks the channel count and length against the resource list, then hands the file to the context.
void emitWave(Context& context, std::string_view name, const std::vector<Channel>& channels,
              std::optional<Loop> loop = {});

}  // namespace mediagen::sounds
