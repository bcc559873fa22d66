#pragma once
// Sound output on SDL2's own audio: one sound at a time, mixed by sound::WaveMixer on SDL's audio
// thread, so a cut-off fades in a few milliseconds instead of clicking. While nothing plays, SDL's
// thread is parked, so an idle program does not wake up to mix silence. Without a working sound
// device every call quietly does nothing.
#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <span>
#include <vector>

#include "toolkit/wave_mixer.h"

namespace sound {

class SoundDevice {
public:
    // Frames in each buffer SDL's thread asks for: 11.6 ms, so a sound that starts while another
    // plays waits at most that long for its first frame to leave the mixer.
    static constexpr int kBufferFrames = 256;

    SoundDevice() = default;
    // Fades out what plays and parks SDL's thread for good. The device is left open: closing waits
    // three buffers for SDL's thread, which the end of the program need not do. Call close() first
    // to release the device while the program goes on.
    ~SoundDevice();
    SoundDevice(const SoundDevice&) = delete;
    SoundDevice& operator=(const SoundDevice&) = delete;

    // Opens the default sound device, asleep until the first sound; returns false, and stays
    // silent, when there is none.
    bool open(int bufferFrames = kBufferFrames);
    bool isOpen() const { return device_ != 0; }
    // Cuts off the sound in progress with a fade, short unless told otherwise; afterwards its
    // bytes may be released.
    void stop(std::size_t fadeFrames = kFadeFrames);
    // Cuts off the sound in progress and starts this RIFF WAVE image from its beginning. A wave in
    // the device's format plays from the caller's bytes, which must stay alive and unchanged until
    // the next play() or stop(); one in another format is converted, and one that SDL cannot read
    // plays nothing.
    void play(std::span<const std::uint8_t> wave);
    // Whether a sound is still playing (its fade after a cut-off does not count).
    bool playing();
    // Whether everything, fades included, has left the mixer.
    bool quiet();
    // Parks SDL's thread once everything, fades included, has left the mixer. Call it from the
    // thread that plays, whenever the event quietEvent() arrives (or more often: it costs a lock).
    void sleepWhenQuiet();
    bool asleep() const { return asleep_; }
    // For the end of the program: cuts off the sound in progress with the longer fade of an
    // ending and waits, at most that fade plus one buffer, until it has left the mixer.
    void fadeOut();
    void close();

    // The event the device posts from its own thread when the last of a sound has left the mixer.
    static std::uint32_t quietEvent();

    // For the latency benchmark: how many buffers SDL's thread has asked for, the performance
    // counter when the last one was asked for and when the first frame of the latest sound left
    // the mixer, and the longest wait between two buffers while awake.
    struct Readings {
        std::atomic<std::uint64_t> fills{0}, lastFill{0}, lastStart{0}, longestGap{0};
    };
    Readings& readings() { return readings_; }
    int bufferFrames() const { return obtained_.samples; }

private:
    static void SDLCALL fill(void* self, Uint8* stream, int length);
    void wake();

    SDL_AudioDeviceID device_ = 0;
    SDL_AudioSpec obtained_{};
    bool asleep_ = false;  // this thread holds the device's lock, so SDL's thread waits on it
    // Guarded by the device's lock: the mixer, and the samples it plays where they were converted.
    WaveMixer mixer_;
    std::vector<std::uint8_t> converted_;
    Readings readings_;
};

}  // namespace sound
