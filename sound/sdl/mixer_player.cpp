#include "sound/sdl/mixer_player.h"

namespace sound {
namespace {
constexpr int kChannel = 0;
}

// Only stops: closing the device waits for the mixing thread, which the end of the program need
// not do. Call close() to release the device while the program goes on.
MixerPlayer::~MixerPlayer() { stop(); }

bool MixerPlayer::open() {
    if (open_) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(22050, AUDIO_S16SYS, 2, 1024) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(1);
    open_ = true;
    return true;
}

void MixerPlayer::stop() {
    if (!open_) return;
    Mix_HaltChannel(kChannel);
    if (chunk_) Mix_FreeChunk(chunk_);
    chunk_ = nullptr;
}

void MixerPlayer::play(std::span<const std::uint8_t> wave) {
    if (!open_) return;
    stop();
    // The mixer converts the wave to the device's format into its own copy.
    chunk_ = Mix_LoadWAV_RW(SDL_RWFromConstMem(wave.data(), int(wave.size())), 1);
    if (chunk_) Mix_PlayChannel(kChannel, chunk_, 0);
}

void MixerPlayer::close() {
    if (!open_) return;
    stop();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open_ = false;
}

}  // namespace sound
