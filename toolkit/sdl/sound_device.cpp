#include "toolkit/sdl/sound_device.h"

#include <algorithm>
#include <cstring>

#ifdef __EMSCRIPTEN__
#include "toolkit/sdl/web/page.h"
#endif

namespace sound {
namespace {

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

// In a page, SDL has no thread for the device's lock to hold back: the browser asks for a buffer
// 40 times a second, asleep or not, until the page's own output is stopped. Elsewhere the lock does.
void pauseOutput([[maybe_unused]] bool paused) {
#ifdef __EMSCRIPTEN__
    sdl::pausePageSound(paused);
#endif
}

// A wave in any format SDL reads, as 16-bit little-endian mono samples at the device's rate; empty
// when SDL cannot read or convert it.
std::vector<std::uint8_t> convertToDeviceFormat(std::span<const std::uint8_t> wave) {
    SDL_AudioSpec spec;
    Uint8* decoded = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(wave.data(), int(wave.size())), 1, &spec, &decoded, &length)) return {};
    std::vector<std::uint8_t> out;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16LSB, 1, kRate) >= 0) {
        out.resize(std::size_t(length) * std::size_t(std::max(cvt.len_mult, 1)));
        std::memcpy(out.data(), decoded, length);
        cvt.buf = out.data();
        cvt.len = int(length);
        if (cvt.needed && SDL_ConvertAudio(&cvt) != 0)
            out.clear();
        else
            out.resize(cvt.needed ? std::size_t(cvt.len_cvt) : length);
    }
    SDL_FreeWAV(decoded);
    return out;
}

}  // namespace

SoundDevice::~SoundDevice() {
    fadeOut();
    if (!device_) return;
    // SDL's thread must not call fill() on this object once it is gone. Paused, it calls nothing of
    // ours (it checks under the device's lock, which the pause takes too), and it stays free to end
    // whenever SDL closes the device: left waiting on the lock, SDL_Quit would wait for it for
    // ever. The device itself is left open: closing it waits for that thread, and the program is
    // ending, so the system reclaims it.
    SDL_PauseAudioDevice(device_, 1);
    wake();
}

std::uint32_t SoundDevice::quietEvent() {
    static const std::uint32_t type = SDL_RegisterEvents(1);
    return type;
}

bool SoundDevice::open(int bufferFrames) {
    if (device_) return true;
    quietAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_AudioSpec wanted{};
    wanted.freq = kRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = Uint16(bufferFrames);
    wanted.callback = fill;
    wanted.userdata = this;
    // No changes allowed: where the hardware differs, SDL converts and rebuffers for us.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained_, 0);
    if (!device_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    (void)quietEvent();
    SDL_PauseAudioDevice(device_, 0);
    sleepWhenQuiet();
    return true;
}

void SDLCALL SoundDevice::fill(void* self, Uint8* stream, int length) {
    auto& device = *static_cast<SoundDevice*>(self);
    Readings& r = device.readings_;
    const std::uint64_t now = SDL_GetPerformanceCounter();
    if (const std::uint64_t last = r.lastFill; last != 0)
        r.longestGap = std::max<std::uint64_t>(r.longestGap, now - last);
    r.lastFill = now;
    ++r.fills;
    const auto mixed = device.mixer_.mix({reinterpret_cast<std::int16_t*>(stream), std::size_t(length) / 2});
    if (mixed.began) r.lastStart = now;
    if (mixed.finished) {
        SDL_Event event{};
        event.type = quietEvent();
        SDL_PushEvent(&event);
    }
}

void SoundDevice::sleepWhenQuiet() {
    if (!device_ || asleep_) return;
    // SDL 2 goes on calling its thread every buffer while a device is paused, to write silence. Held
    // here, the device's lock stops that thread just before it would call fill(), until wake().
    SDL_LockAudioDevice(device_);
    if (!mixer_.quiet()) {
        SDL_UnlockAudioDevice(device_);
        return;
    }
    asleep_ = true;
    readings_.lastFill = 0;  // the time asleep is no gap between buffers
    pauseOutput(true);
}

void SoundDevice::wake() {
    if (!asleep_) return;
    asleep_ = false;
    SDL_UnlockAudioDevice(device_);
    pauseOutput(false);
}

void SoundDevice::stop(std::size_t fadeFrames) {
    if (!device_ || asleep_) return;  // asleep, nothing plays
    SDL_LockAudioDevice(device_);
    mixer_.stop(fadeFrames);
    SDL_UnlockAudioDevice(device_);
}

void SoundDevice::play(std::span<const std::uint8_t> wave) {
    if (!device_) return;
    // A wave in the device's format plays from the caller's bytes; any other from a converted copy.
    const auto layout = readWaveLayout(wave);
    const bool asGiven = layout && layout->isDeviceFormat();
    std::vector<std::uint8_t> converted = asGiven ? std::vector<std::uint8_t>{} : convertToDeviceFormat(wave);
    SDL_LockAudioDevice(device_);
    mixer_.stop();  // from here on the mixer reads only its copy of the fade, not the last sound's bytes
    std::swap(converted_, converted);
    mixer_.start(asGiven ? layout->samples : std::span<const std::uint8_t>(converted_));
    SDL_UnlockAudioDevice(device_);
    wake();
}  // the last sound's converted copy, if it had one, is let go here, unread since the mixer stopped

bool SoundDevice::playing() {
    if (!device_) return false;
    SDL_LockAudioDevice(device_);
    const bool result = mixer_.playing();
    SDL_UnlockAudioDevice(device_);
    return result;
}

bool SoundDevice::quiet() {
    if (!device_ || asleep_) return true;
    SDL_LockAudioDevice(device_);
    const bool result = mixer_.quiet();
    SDL_UnlockAudioDevice(device_);
    return result;
}

void SoundDevice::fadeOut() {
    if (!device_ || asleep_) return;
    stop(kEndFadeFrames);
    const std::uint64_t perMs = SDL_GetPerformanceFrequency() / 1000;
    const std::uint64_t deadline =
        SDL_GetPerformanceCounter() + perMs * (1 + (kEndFadeFrames + std::uint64_t(obtained_.samples)) * 1000 / kRate);
    while (!quiet() && SDL_GetPerformanceCounter() < deadline) SDL_Delay(1);
}

void SoundDevice::close() {
    if (!device_) return;
    wake();  // closing waits for SDL's thread, which must not be left waiting on the lock
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    device_ = 0;
    mixer_ = WaveMixer();
}

}  // namespace sound
