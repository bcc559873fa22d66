#include "toolkit/wave_mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace sound {
namespace {

std::uint32_t read32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}
std::uint16_t read16(const std::uint8_t* p) { return std::uint16_t(p[0] | p[1] << 8); }
std::int16_t sampleAt(std::span<const std::uint8_t> bytes, std::size_t frame) {
    return std::int16_t(read16(bytes.data() + 2 * frame));
}

// cos(x) for x in [0, pi], by its series, which is exact to double precision there after 20 terms.
// It spares the fade libm's cosine, whose first call maps 0.3 MiB of libm's tables into the program.
double cosine(double x) {
    double sum = 1, term = 1;
    for (int k = 1; k <= 20; ++k) {
        term *= -x * x / double((2 * k - 1) * (2 * k));
        sum += term;
    }
    return sum;
}

// The fade's gain at frame i of n: a raised cosine from just under 1 to just over 0, so it has no
// corner at either end.
float fadeGain(std::size_t i, std::size_t n) {
    return float(0.5 + 0.5 * cosine(std::numbers::pi * double(i + 1) / double(n + 1)));
}

}  // namespace

std::optional<WaveLayout> readWaveLayout(std::span<const std::uint8_t> wave) {
    if (wave.size() < 12 || std::memcmp(wave.data(), "RIFF", 4) != 0 || std::memcmp(wave.data() + 8, "WAVE", 4) != 0)
        return std::nullopt;
    WaveLayout layout;
    bool haveFormat = false, haveData = false;
    for (std::size_t at = 12; at + 8 <= wave.size();) {
        const std::uint8_t* chunk = wave.data() + at;
        const std::size_t size = read32(chunk + 4);
        const std::size_t room = wave.size() - at - 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16 || size > room) return std::nullopt;
            layout.encoding = read16(chunk + 8);
            layout.channels = read16(chunk + 10);
            layout.rate = read32(chunk + 12);
            layout.bitsPerSample = read16(chunk + 22);
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            layout.samples = wave.subspan(at + 8, std::min(size, room));
            haveData = true;
        }
        if (haveFormat && haveData) return layout;
        if (size > room) break;
        at += 8 + size + (size & 1);  // chunks are padded to an even length
    }
    return std::nullopt;
}

void WaveMixer::start(std::span<const std::uint8_t> samples) {
    stop();
    sound_ = samples.first(samples.size() & ~std::size_t(1));
    fresh_ = !sound_.empty();
}

void WaveMixer::stop(std::size_t fadeFrames) {
    if (quiet()) return;
    fadeFrames = std::min(fadeFrames, kEndFadeFrames);
    // The new fade is what is left of the one before it plus the next frames of the sound, faded.
    std::array<std::int32_t, kEndFadeFrames> fade{};
    const std::size_t left = fadeEnd_ - fadeAt_;
    std::copy_n(fade_.begin() + std::ptrdiff_t(fadeAt_), left, fade.begin());
    const std::size_t frames = std::min(fadeFrames, sound_.size() / 2);
    for (std::size_t i = 0; i < frames; ++i)
        fade[i] += std::int32_t(std::lround(sampleAt(sound_, i) * fadeGain(i, fadeFrames)));
    fade_ = fade;
    fadeAt_ = 0;
    fadeEnd_ = std::max(left, frames);
    sound_ = {};
    fresh_ = false;
}

WaveMixer::Mixed WaveMixer::mix(std::span<std::int16_t> out) {
    const bool wasQuiet = quiet();
    const bool began = fresh_ && !out.empty();
    if (began) fresh_ = false;
    for (std::int16_t& sample : out) {
        std::int32_t value = 0;
        if (!sound_.empty()) {
            value = sampleAt(sound_, 0);
            sound_ = sound_.subspan(2);
        }
        if (fadeAt_ < fadeEnd_) value += fade_[fadeAt_++];
        sample = std::int16_t(std::clamp<std::int32_t>(value, INT16_MIN, INT16_MAX));
    }
    return {began, !wasQuiet && quiet()};
}

}  // namespace sound
