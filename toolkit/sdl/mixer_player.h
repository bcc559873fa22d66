#pragma once
// Sound output on SDL2_mixer: one sound at a time on one channel, played from a wave image in
// memory. Without a working sound device every call quietly does nothing.
#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>
#include <span>

namespace sound {

class MixerPlayer {
public:
    MixerPlayer() = default;
    ~MixerPlayer();
    MixerPlayer(const MixerPlayer&) = delete;
    MixerPlayer& operator=(const MixerPlayer&) = delete;

    // Opens the default sound device; returns false, and stays silent, when there is none.
    bool open();
    bool isOpen() const { return open_; }
    // Stops the sound in progress and releases it.
    void stop();
    // Stops the sound in progress and starts this one from its beginning.
    void play(std::span<const std::uint8_t> wave);
    // Whether a sound is still playing.
    bool playing() const;
    void close();

private:
    bool open_ = false;
    Mix_Chunk* chunk_ = nullptr;
};

}  // namespace sound
