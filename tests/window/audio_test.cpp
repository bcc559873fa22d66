// Sound through SDL2_mixer for real: the window's plays go to sound::MixerPlayer, and SDL's disk
// driver writes what reached the device to a file that is read back. No display is needed.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "game/frmMain.h"
#include "support/recording_services.h"
#include "toolkit/sdl/mixer_player.h"

namespace {

// Sets an environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

// The window's sound requests, carried out by the real player as the SDL back end does.
class PlayerServices : public RecordingServices {
public:
    void stopSound() override {
        player.stop();
        RecordingServices::stopSound();
    }
    void playWave(std::span<const std::uint8_t> wave) override {
        RecordingServices::playWave(wave);
        player.play(wave);
    }
    sound::MixerPlayer player;
};

std::filesystem::path scratchFile(const std::string& name) {
    return std::filesystem::temp_directory_path() / ("nebulark_audio_" + std::to_string(getpid()) + "_" + name);
}

// Opens the player on the disk driver, runs `body`, lets the device run on for `ms` and closes it
// (which flushes the file). Returns what was written: 16-bit mono at 22050 Hz, as the waves are.
std::vector<std::int16_t> record(sound::MixerPlayer& player, const std::string& name, int ms,
                                 const std::function<void()>& body) {
    const auto path = scratchFile(name);
    ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    ScopedEnv file("SDL_DISKAUDIOFILE", path.string());
    EXPECT_TRUE(player.open()) << SDL_GetError();
    body();
    SDL_Delay(Uint32(ms));
    player.close();
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::filesystem::remove(path);
    std::vector<std::int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return samples;
}

// The samples of a built-in wave's data chunk.
std::vector<std::int16_t> samplesOf(std::string_view name) {
    const auto file = media::resource(name);
    for (std::size_t at = 12; at + 8 <= file.size();) {
        std::uint32_t size = 0;
        std::memcpy(&size, file.data() + at + 4, 4);
        if (std::memcmp(file.data() + at, "data", 4) == 0) {
            std::vector<std::int16_t> samples(size / 2);
            std::memcpy(samples.data(), file.data() + at + 8, samples.size() * 2);
            return samples;
        }
        at += 8 + size + (size & 1);
    }
    ADD_FAILURE() << name << " has no data";
    return {};
}

// The mixer may pass a wave through floating point, which can take one off a loud sample;
// anything more is a different sound.
bool nearly(std::int16_t a, std::int16_t b) { return std::abs(a - b) <= 1; }

std::optional<std::size_t> firstNonZero(const std::vector<std::int16_t>& s) {
    const auto it = std::find_if(s.begin(), s.end(), [](std::int16_t v) { return v != 0; });
    return it == s.end() ? std::nullopt : std::optional(std::size_t(it - s.begin()));
}

class Audio : public ::testing::Test {
protected:
    PlayerServices services;
    frmMain window{services};
};

TEST_F(Audio, StartSoundReachesTheDeviceSampleForSample) {
    const auto out = record(services.player, "start", 400, [&] { window.load(); });
    const auto first = firstNonZero(out);
    ASSERT_TRUE(first) << "nothing reached the device (" << out.size() << " samples written)";
    // The device carries the wave unchanged, from its first sound on.
    const auto wave = samplesOf("STARTSND");
    const std::size_t onset = *firstNonZero(wave);
    const std::size_t frame = *first;
    ASSERT_GT(out.size(), frame + 4000);
    for (std::size_t i = 0; i < 4000; ++i) ASSERT_NEAR(out[frame + i], wave[onset + i], 1) << "frame " << i;
}

TEST_F(Audio, MutedShotLeavesTheDeviceSilentAndUnmutedItPlays) {
    window.load();  // no device open yet: the start sound goes nowhere
    const auto muted = record(services.player, "muted", 300, [&] {
        window.cmdMute_Click();
        window.playSoundGated("MISSSND");
    });
    EXPECT_GT(muted.size(), 22050u / 10) << "the device did not run";
    EXPECT_FALSE(firstNonZero(muted)) << "a muted shot reached the device";

    const auto unmuted = record(services.player, "unmuted", 300, [&] {
        window.cmdMute_Click();
        window.playSoundGated("MISSSND");
    });
    EXPECT_TRUE(firstNonZero(unmuted)) << "the shot sound did not reach the device";
}

TEST_F(Audio, ANewSoundCutsTheOldOneShortAndPlaysAloneFromItsStart) {
    window.soundOn = kTrue;
    const auto out = record(services.player, "cut", 1000, [&] {
        window.playSoundGated("HITSND");
        SDL_Delay(100);
        window.playSoundGated("BADGUESSSND");
    });
    const auto hit = samplesOf("HITSND"), refusal = samplesOf("BADGUESSSND");
    const std::size_t hitOnset = *firstNonZero(hit), refusalOnset = *firstNonZero(refusal);

    // The hit from its first sound on, up to the frame where the refusal begins (the refusal is
    // found by its first sound, which comes a little after its beginning)...
    const auto first = firstNonZero(out);
    ASSERT_TRUE(first) << "nothing reached the device";
    const auto heard =
        std::search(out.begin() + std::ptrdiff_t(*first), out.end(), refusal.begin() + std::ptrdiff_t(refusalOnset),
                    refusal.begin() + std::ptrdiff_t(refusalOnset + 200), nearly);
    ASSERT_NE(heard, out.end()) << "the refusal was never heard alone from its beginning";
    ASSERT_GE(heard - out.begin(), std::ptrdiff_t(*first + refusalOnset));
    const auto cut = heard - std::ptrdiff_t(refusalOnset);
    const std::size_t hitFrames = std::size_t(cut - out.begin()) - *first;
    EXPECT_GT(hitFrames, 0u);
    EXPECT_LT(hitFrames, hit.size() - hitOnset) << "the hit was not cut short";
    EXPECT_TRUE(std::equal(out.begin() + std::ptrdiff_t(*first), cut, hit.begin() + std::ptrdiff_t(hitOnset), nearly))
        << "the hit did not play as it is";
    // ...then the refusal alone, to its end: nothing of the hit is mixed under it.
    ASSERT_GE(std::size_t(out.end() - cut), refusal.size()) << "the device fell too far behind to record the refusal";
    EXPECT_TRUE(std::equal(cut, cut + std::ptrdiff_t(refusal.size()), refusal.begin(), nearly))
        << "the refusal did not play alone";
    EXPECT_TRUE(std::all_of(cut + std::ptrdiff_t(refusal.size()), out.end(), [](std::int16_t v) { return v == 0; }))
        << "something played after the refusal";
    EXPECT_FALSE(services.player.playing());
}

// A channel effect that does nothing. With one registered, the mixer copies the playing chunk's
// samples with memcpy on its own thread, which AddressSanitizer watches even though SDL_mixer is
// not built with it: a read of a released sound is then caught there.
void noEffect(int, void*, int, void*) {}

// Run under AddressSanitizer by the sanitizer build: the mixing thread must never read a sound
// that the next one has released, however fast they follow each other.
TEST_F(Audio, AThousandSoundsEachCutShortByTheNext) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    ASSERT_TRUE(services.player.open()) << SDL_GetError();
    window.soundOn = kTrue;
    const char* names[] = {"STARTSND",    "MISSSND", "HITSND",     "EXPLOSIONSND",
                           "BADGUESSSND", "ENDSND",  "NEWGAMESND", "BACKGROUNDSND"};
    for (int i = 0; i < 1000; ++i) {
        window.playSoundGated(names[i % 8]);
        Mix_RegisterEffect(0, noEffect, nullptr, nullptr);  // a new sound clears the channel's effects
        // Now and then the mixer gets a moment to be inside a sound when the next one comes.
        if (i % 50 == 0) SDL_Delay(1);
    }
    EXPECT_EQ(services.played.size(), 1000u);
    EXPECT_TRUE(services.player.playing()) << "the last sound should still be playing";
    services.player.close();
    EXPECT_FALSE(services.player.playing());
}

TEST_F(Audio, WithoutADeviceEverythingIsSilentAndSaysNothing) {
    // ALSA with a device name that does not exist: SDL probes it and fails, as on a machine with
    // no sound card, where ALSA would otherwise print its complaints on stderr.
    ScopedEnv driver("SDL_AUDIODRIVER", "alsa");
    ScopedEnv device("AUDIODEV", "nebulark_no_such_device");
    const auto capture = scratchFile("stderr");
    std::fflush(stderr);
    const int saved = dup(2);
    FILE* sink = std::fopen(capture.c_str(), "w");
    ASSERT_NE(sink, nullptr);
    dup2(fileno(sink), 2);

    const bool opened = services.player.open();
    window.load();
    window.playSoundGated("HITSND");
    services.player.stop();

    std::fflush(stderr);
    dup2(saved, 2);
    close(saved);
    std::fclose(sink);
    const auto said = std::filesystem::file_size(capture);
    std::filesystem::remove(capture);

    EXPECT_FALSE(opened);
    EXPECT_FALSE(services.player.isOpen());
    EXPECT_FALSE(services.player.playing());
    EXPECT_EQ(services.played, (std::vector<std::string>{"STARTSND", "HITSND"})) << "the game went on as usual";
    EXPECT_EQ(said, 0u) << "something was written to stderr";
}

}  // namespace
