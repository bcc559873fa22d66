#include "toolkit/sdl/mixer_player.h"

namespace sound {
namespace {

constexpr int kChannel = 0;

// ALSA reports a missing or busy sound card with a page of lines on stderr while SDL probes it.
// The game says nothing when it has no sound, so those reports go nowhere. The library is already
// loaded with SDL on most systems; where it is absent there is nothing to quiet.
using AlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

void quietAlsa() {
    static const bool done = [] {
        if (void* alsa = SDL_LoadObject("libasound.so.2")) {
            using SetHandler = int (*)(AlsaErrorHandler);
            if (auto set = reinterpret_cast<SetHandler>(SDL_LoadFunction(alsa, "snd_lib_error_set_handler")))
                set(ignoreAlsaError);
            // Kept loaded: the handler lives in the library for the rest of the program.
        }
        return true;
    }();
    (void)done;
}

}  // namespace

// Only stops: closing the device waits for the mixing thread, which the end of the program need
// not do. Call close() to release the device while the program goes on.
MixerPlayer::~MixerPlayer() { stop(); }

bool MixerPlayer::open() {
    if (open_) return true;
    quietAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(22050, AUDIO_S16SYS, 1, 1024) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(1);
    open_ = true;
    return true;
}

void MixerPlayer::stop() {
    if (!open_) return;
    // Halting takes the mixer's lock, so once it returns the mixing thread no longer reads the chunk.
    Mix_HaltChannel(kChannel);
    if (chunk_) Mix_FreeChunk(chunk_);
    chunk_ = nullptr;
}

void MixerPlayer::play(std::span<const std::uint8_t> wave) {
    if (!open_) return;
    stop();
    // The mixer converts the wave to the device's format into its own copy, so the caller's bytes
    // are not read after this returns.
    chunk_ = Mix_LoadWAV_RW(SDL_RWFromConstMem(wave.data(), int(wave.size())), 1);
    if (chunk_) Mix_PlayChannel(kChannel, chunk_, 0);
}

bool MixerPlayer::playing() const { return open_ && Mix_Playing(kChannel) != 0; }

void MixerPlayer::close() {
    if (!open_) return;
    stop();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open_ = false;
}

}  // namespace sound
