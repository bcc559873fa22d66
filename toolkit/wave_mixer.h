#pragma once
// Sound mixing with no platform in it: finding the samples in a RIFF WAVE image, and one sound at a
// time with a short fade whenever one is cut off, so that a cut never clicks. The sound device of
// a back end calls mix() from its own thread, under its own lock.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace sound {

// The one format the device plays: 16-bit signed little-endian samples, one channel.
constexpr int kRate = 22050;
// A cut-off fades over 4 ms: far too short to hear as a fade, long enough to take the click out.
constexpr std::size_t kFadeFrames = 88;
// What plays when the program ends fades over 25 ms instead: heard as the sound dying away rather
// than cut off, yet short enough that the program is not kept waiting for it.
constexpr std::size_t kEndFadeFrames = 551;

// What a wave's "fmt " chunk says, and where its sample bytes are.
struct WaveLayout {
    std::uint16_t encoding = 0;  // 1 is plain PCM
    std::uint16_t channels = 0;
    std::uint32_t rate = 0;
    std::uint16_t bitsPerSample = 0;
    std::span<const std::uint8_t> samples;

    bool isDeviceFormat() const { return encoding == 1 && channels == 1 && rate == kRate && bitsPerSample == 16; }
};
// Reads a RIFF WAVE image; nothing when it is not one or its chunks do not fit in it. A data chunk
// that claims more than the image holds is cut to what is there.
std::optional<WaveLayout> readWaveLayout(std::span<const std::uint8_t> wave);

class WaveMixer {
public:
    // Cuts off the sound playing now, if any, and plays these 16-bit little-endian mono samples
    // from their beginning. The bytes are read until the next start() or stop().
    void start(std::span<const std::uint8_t> samples);
    // Cuts off the sound playing now, fading it over `fadeFrames` (at most kEndFadeFrames). Only
    // the few milliseconds of its fade are kept, in a copy, so its bytes may be released as soon
    // as this returns.
    void stop(std::size_t fadeFrames = kFadeFrames);
    struct Mixed {
        bool began = false;     // a sound's first frame is in this buffer
        bool finished = false;  // the last of everything, fades included, is in this buffer
    };
    // Fills `out` with what plays next: the sound, any fade of the ones cut before it, then silence.
    Mixed mix(std::span<std::int16_t> out);

    bool playing() const { return !sound_.empty(); }
    // Nothing left to play, not even a fade.
    bool quiet() const { return sound_.empty() && fadeAt_ == fadeEnd_; }

private:
    std::span<const std::uint8_t> sound_;  // what is left of the sound
    bool fresh_ = false;                   // nothing of sound_ has been mixed yet
    std::array<std::int32_t, kEndFadeFrames> fade_{};
    std::size_t fadeAt_ = 0, fadeEnd_ = 0;  // the next frame of fade_ to play, and the end of the fade
};

}  // namespace sound
