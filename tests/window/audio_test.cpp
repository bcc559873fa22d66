// Sound through SDL's audio for real: the window's plays go to sound::SoundDevice, and SDL's disk
// driver writes what reached the device to a file that is read back. No display is needed.
#include <SDL.h>
#include <dirent.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <numbers>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "game/frmMain.h"
#include "support/recording_services.h"
#include "toolkit/sdl/sound_device.h"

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
    sound::SoundDevice player;
};

std::filesystem::path scratchFile(const std::string& name) {
    return std::filesystem::temp_directory_path() / ("nebulark_audio_" + std::to_string(getpid()) + "_" + name);
}

// Waits until SDL's thread has mixed at least `ms` of the sound just started, counted in the
// buffers it asked for, so a cut-off falls that far into the sound however this thread is scheduled.
void letItPlay(sound::SoundDevice& player, int ms) {
    const std::uint64_t start = player.readings().fills;
    // Rounded up, and one more for the buffer being filled when the count is read.
    const std::uint64_t buffers = std::uint64_t(ms * 22050 / 1000 / player.bufferFrames()) + 2;
    for (int waited = 0; player.readings().fills - start < buffers && waited < 20000; ++waited) SDL_Delay(1);
}

// Opens the player on the disk driver, runs `body`, lets the device run on until everything has left
// the mixer, and closes it (which flushes the file). Returns what was written: 16-bit mono at
// 22050 Hz, as the waves are.
std::vector<std::int16_t> record(sound::SoundDevice& player, const std::string& name,
                                 const std::function<void()>& body) {
    const auto path = scratchFile(name);
    ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    ScopedEnv file("SDL_DISKAUDIOFILE", path.string());
    EXPECT_TRUE(player.open()) << SDL_GetError();
    body();
    for (int waited = 0; !player.quiet() && waited < 20000; ++waited) SDL_Delay(1);
    EXPECT_TRUE(player.quiet()) << "the sound never ended";
    player.close();
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::filesystem::remove(path);
    std::vector<std::int16_t> samples(bytes.size() / 2);
    if (!samples.empty()) std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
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

std::optional<std::size_t> firstNonZero(const std::vector<std::int16_t>& s) {
    const auto it = std::find_if(s.begin(), s.end(), [](std::int16_t v) { return v != 0; });
    return it == s.end() ? std::nullopt : std::optional(std::size_t(it - s.begin()));
}
std::optional<std::size_t> lastNonZero(const std::vector<std::int16_t>& s) {
    const auto it = std::find_if(s.rbegin(), s.rend(), [](std::int16_t v) { return v != 0; });
    return it == s.rend() ? std::nullopt : std::optional(std::size_t(s.rend() - it - 1));
}

// Where `part` first occurs in `out`, exactly.
std::optional<std::size_t> find(const std::vector<std::int16_t>& out, std::span<const std::int16_t> part) {
    const auto it = std::search(out.begin(), out.end(), part.begin(), part.end());
    return it == out.end() ? std::nullopt : std::optional(std::size_t(it - out.begin()));
}

// The largest step between neighbouring samples in [from, to).
int largestStep(std::span<const std::int16_t> s, std::size_t from, std::size_t to) {
    int step = 0;
    for (std::size_t i = std::max<std::size_t>(from, 1); i < std::min(to, s.size()); ++i)
        step = std::max(step, std::abs(s[i] - s[i - 1]));
    return step;
}

// Context switches of SDL's audio threads (named "SDLAudioP1" and so on), how often they woke
// up; not those of other threads, such as a sanitizer's own.
long audioThreadsWakeups() {
    long sum = 0;
    DIR* tasks = opendir("/proc/self/task");
    if (!tasks) return -1;
    while (const dirent* task = readdir(tasks)) {
        if (task->d_name[0] == '.') continue;
        const std::string path = std::string("/proc/self/task/") + task->d_name;
        std::string name;
        std::getline(std::ifstream(path + "/comm"), name);
        if (!name.starts_with("SDLAudio")) continue;
        std::ifstream status(path + "/status");
        for (std::string line; std::getline(status, line);)
            if (line.starts_with("voluntary_ctxt_switches") || line.starts_with("nonvoluntary_ctxt_switches"))
                sum += std::stol(line.substr(line.find(':') + 1));
    }
    closedir(tasks);
    return sum;
}

class Audio : public ::testing::Test {
protected:
    PlayerServices services;
    frmMain window{services};
};

TEST_F(Audio, StartSoundReachesTheDeviceSampleForSample) {
    const auto out = record(services.player, "start", [&] { window.load(); });
    const auto first = firstNonZero(out);
    ASSERT_TRUE(first) << "nothing reached the device (" << out.size() << " samples written)";
    // The device carries the wave unchanged, from its first sound on.
    const auto wave = samplesOf("STARTSND");
    const std::size_t onset = *firstNonZero(wave);
    const std::size_t frame = *first;
    ASSERT_GT(out.size(), frame + 4000);
    for (std::size_t i = 0; i < 4000; ++i) ASSERT_EQ(out[frame + i], wave[onset + i]) << "frame " << i;
}

TEST_F(Audio, MutedShotLeavesTheDeviceSilentAndUnmutedItPlays) {
    window.load();  // no device open yet: the start sound goes nowhere
    const auto muted = record(services.player, "muted", [&] {
        window.cmdMute_Click();
        window.playSoundGated("MISSSND");
        EXPECT_TRUE(services.player.asleep()) << "a muted shot woke the device";
    });
    EXPECT_FALSE(firstNonZero(muted)) << "a muted shot reached the device";

    const auto unmuted = record(services.player, "unmuted", [&] {
        window.cmdMute_Click();
        window.playSoundGated("MISSSND");
    });
    EXPECT_TRUE(firstNonZero(unmuted)) << "the shot sound did not reach the device";
}

// How a sound is cut off in the middle: by the next sound, by a stop, or by the end of the program.
enum class CutBy { NextSound, Stop, EndOfProgram };
struct CutCase {
    const char* name;
    CutBy by;
    // The old sound is still heard this long after the cut, and nothing of it after `silentAfterMs`.
    int heardForMs, silentAfterMs;
};
void PrintTo(const CutCase& c, std::ostream* os) { *os << c.name; }

class CutOff : public Audio, public ::testing::WithParamInterface<CutCase> {};

// The refusal is a clean tone, loud in its first 150 ms, so a cut there is plain to see. Whatever
// phase the cut falls on, the old sound must run on for a few milliseconds (for the end of the
// program, a few tens) and die away, with no step larger than the wave's own, and the next sound
// must start at the frame of the cut.
TEST_P(CutOff, FadesInAFewMillisecondsWithoutAStep) {
    window.soundOn = kTrue;
    const auto old = samplesOf("BADGUESSSND"), next = samplesOf("MISSSND");
    const auto out = record(services.player, GetParam().name, [&] {
        window.playSoundGated("BADGUESSSND");
        letItPlay(services.player, 60);
        switch (GetParam().by) {
            case CutBy::NextSound: window.playSoundGated("MISSSND"); break;
            case CutBy::Stop: services.player.stop(); break;
            case CutBy::EndOfProgram:
                services.player.fadeOut();
                EXPECT_FALSE(services.player.playing());
                break;
        }
    });
    const auto first = firstNonZero(out);
    ASSERT_TRUE(first) << "nothing reached the device";
    const std::size_t onset = *firstNonZero(old);
    // The old sound as it is, up to the frame where something else begins (the fade's first frames
    // are so close to the wave that one may round to it).
    std::size_t cut = *first;
    while (cut < out.size() && cut - *first + onset < old.size() && out[cut] == old[cut - *first + onset]) ++cut;
    if (GetParam().by == CutBy::NextSound) {
        const auto heard = find(out, std::span(next).subspan(200, 200));
        ASSERT_TRUE(heard) << "the next sound was never heard as it is";
        const std::size_t start = *heard - 200;
        EXPECT_GE(cut, start) << "the old sound stopped before the next one started";
        EXPECT_LE(cut, start + 2) << "the next sound did not start at the frame of the cut";
        cut = start;
    }
    const std::size_t at = cut - *first + onset;  // the old sound's frame that the cut fell on
    ASSERT_LT(at, old.size() / 2) << "the sound was not cut off in its loud first part";
    ASSERT_GT(at, 22050u / 50) << "the sound was cut off before the cut was asked for";

    // What is left once the next sound, from the frame of the cut, is taken away: the old one fading.
    std::vector<std::int16_t> rest(out.begin() + std::ptrdiff_t(cut), out.end());
    if (GetParam().by == CutBy::NextSound) {
        ASSERT_GE(rest.size(), next.size()) << "the device fell too far behind to record the next sound";
        for (std::size_t i = 0; i < next.size(); ++i) rest[i] = std::int16_t(rest[i] - next[i]);
    }
    constexpr std::size_t k2ms = 44, k5ms = 110;
    const auto frames = [](int ms) { return std::size_t(ms) * 22050 / 1000; };
    const std::size_t heardUntil = frames(GetParam().heardForMs), silentFrom = frames(GetParam().silentAfterMs);
    ASSERT_GE(rest.size(), silentFrom);
    double restEnergy = 0, oldEnergy = 0;
    for (std::size_t i = 0; i < silentFrom; ++i) {
        const int wave = at + i < old.size() ? old[at + i] : 0;
        ASSERT_LE(std::abs(rest[i]), std::abs(wave) + 1) << "louder than the sound it fades, " << i << " frames in";
        if (i < k2ms) restEnergy += double(rest[i]) * rest[i], oldEnergy += double(wave) * wave;
    }
    // The fade's gain stays above one half through its first 2 ms, so what is left there holds at
    // least a quarter of the wave's energy, wherever the cut falls in it; a dead stop leaves none.
    EXPECT_GE(restEnergy, 0.24 * oldEnergy) << "the old sound stopped dead instead of fading";
    EXPECT_TRUE(std::any_of(rest.begin() + std::ptrdiff_t(heardUntil) - k2ms, rest.begin() + std::ptrdiff_t(heardUntil),
                            [](std::int16_t v) { return v != 0; }))
        << "the old sound was gone before " << GetParam().heardForMs << " ms after the cut";
    EXPECT_TRUE(
        std::all_of(rest.begin() + std::ptrdiff_t(silentFrom), rest.end(), [](std::int16_t v) { return v == 0; }))
        << "the old sound went on for more than " << GetParam().silentAfterMs << " ms after the cut";

    // No step at the cut beyond the wave's own steps nearby (and the next sound's, when it starts
    // there), plus 2 % of full scale for the fade's own slope. A dead stop steps by the whole sample.
    int allowed = largestStep(old, at - k5ms, at + k5ms) + 655;
    if (GetParam().by == CutBy::NextSound) allowed += largestStep(next, 0, k5ms);
    EXPECT_LE(largestStep(out, cut - 1, cut + k5ms), allowed) << "a click at the cut";
}

INSTANTIATE_TEST_SUITE_P(Sound, CutOff,
                         ::testing::Values(CutCase{"next_sound", CutBy::NextSound, 2, 5},
                                           CutCase{"stop", CutBy::Stop, 2, 5},
                                           CutCase{"end_of_program", CutBy::EndOfProgram, 20, 30}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Audio, ANewSoundCutsTheOldOneShortAndPlaysAloneToItsEnd) {
    window.soundOn = kTrue;
    const auto out = record(services.player, "cut", [&] {
        window.playSoundGated("HITSND");
        letItPlay(services.player, 100);
        window.playSoundGated("BADGUESSSND");
    });
    const auto refusal = samplesOf("BADGUESSSND");
    // The refusal as it is, from a little after its beginning (where the hit's fade is over) to its
    // end, then nothing.
    const auto heard = find(out, std::span(refusal).subspan(200, 200));
    ASSERT_TRUE(heard) << "the refusal was never heard";
    const std::size_t start = *heard - 200;
    ASSERT_GE(out.size(), start + refusal.size()) << "the device fell too far behind to record the refusal";
    EXPECT_TRUE(std::equal(refusal.begin() + 200, refusal.end(), out.begin() + std::ptrdiff_t(start + 200)))
        << "the refusal did not play alone";
    EXPECT_EQ(lastNonZero(out), start + *lastNonZero(refusal)) << "something played after the refusal";
    EXPECT_FALSE(services.player.playing());
}

// SDL 2 wakes a paused device's thread every buffer to write silence; asleep, it must not wake at all.
TEST_F(Audio, TheDeviceSleepsOnceASoundIsOverAndWakesForTheNext) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    window.soundOn = kTrue;
    std::optional<std::size_t> secondHeard;
    long awake = 0, asleep = 0;
    const auto out = record(services.player, "sleep", [&] {
        EXPECT_TRUE(services.player.asleep()) << "the device woke up before the first sound";
        window.playSoundGated("BADGUESSSND");
        EXPECT_FALSE(services.player.asleep());
        long before = audioThreadsWakeups();
        SDL_Delay(200);
        awake = audioThreadsWakeups() - before;
        // The device says when the last of the sound has left the mixer.
        SDL_Event event;
        bool quiet = false;
        for (int tries = 0; tries < 50 && !quiet; ++tries)
            while (!quiet && SDL_WaitEventTimeout(&event, 100)) quiet = event.type == sound::SoundDevice::quietEvent();
        ASSERT_TRUE(quiet) << "the device never said it was quiet";
        services.player.sleepWhenQuiet();
        EXPECT_TRUE(services.player.asleep());
        before = audioThreadsWakeups();
        SDL_Delay(300);
        asleep = audioThreadsWakeups() - before;
        window.playSoundGated("MISSSND");
    });
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
    EXPECT_GE(awake, 5) << "the wakeups of SDL's audio thread were not seen at all";
    EXPECT_LE(asleep, 2) << "SDL's audio thread woke up while nothing played";
    const auto refusal = samplesOf("BADGUESSSND"), miss = samplesOf("MISSSND");
    const auto first = find(out, std::span(refusal).subspan(0, 200));
    const auto second = find(out, std::span(miss).subspan(200, 200));
    ASSERT_TRUE(first && second) << "the two sounds were not both heard";
    // Asleep, the device writes nothing, so the second sound follows the first and a little silence.
    EXPECT_LT(*second - 200 - (*first + refusal.size()), std::size_t(2 * sound::SoundDevice::kBufferFrames));
}

// A device given up while it sleeps leaves SDL free to close its audio afterwards (as SDL_Quit at
// the end of a test does): SDL's thread must not be left waiting on the device's lock, or closing,
// which waits for that thread, would wait for ever.
TEST(SoundDevice, GivenUpAsleepLetsSdlCloseItsAudio) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    {
        sound::SoundDevice player;
        ASSERT_TRUE(player.open()) << SDL_GetError();
        player.sleepWhenQuiet();
        ASSERT_TRUE(player.asleep());
    }
    // Closed on another thread, so that a thread left waiting fails this test instead of hanging it.
    std::atomic<bool> closed = false;
    std::thread([&closed] {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        closed = true;
    }).detach();
    for (int waited = 0; !closed && waited < 5000; ++waited) SDL_Delay(1);
    if (!closed) {
        ADD_FAILURE() << "SDL could not close its audio within 5 s: its thread waits on the device's lock";
        std::fflush(stdout);
        std::_Exit(1);  // the stuck thread would hang the end of the program too
    }
}

// A wave image in the given format holding a 441 Hz tone at half scale.
std::vector<std::uint8_t> toneWave(std::uint16_t channels, std::uint32_t rate, std::uint16_t bits, double seconds) {
    const std::uint32_t frames = std::uint32_t(seconds * rate), bytesPer = bits / 8u * channels;
    std::vector<std::uint8_t> w;
    auto put = [&w](std::uint32_t v, int n) {
        for (int i = 0; i < n; ++i) w.push_back(std::uint8_t(v >> (8 * i)));
    };
    w.insert(w.end(), {'R', 'I', 'F', 'F'});
    put(36 + frames * bytesPer, 4);
    w.insert(w.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put(16, 4), put(1, 2), put(channels, 2), put(rate, 4), put(rate * bytesPer, 4), put(bytesPer, 2), put(bits, 2);
    w.insert(w.end(), {'d', 'a', 't', 'a'});
    put(frames * bytesPer, 4);
    for (std::uint32_t f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c) {
            const double x = 0.5 * std::sin(2 * std::numbers::pi * 441.0 * f / rate);
            if (bits == 8)
                put(std::uint32_t(std::lround(128 + 127 * x)), 1);
            else
                put(std::uint32_t(std::int16_t(std::lround(32767 * x))) & 0xffff, 2);
        }
    return w;
}

// Waves in other formats are converted to the device's; what is no wave at all plays nothing.
TEST_F(Audio, WavesInOtherFormatsPlayConvertedAndNoWavePlaysNothing) {
    auto cutShort = toneWave(1, 22050, 16, 0.2);
    cutShort.resize(30);
    const struct {
        const char* name;
        std::vector<std::uint8_t> wave;
        bool heard;
    } cases[] = {
        {"8-bit stereo at 11025 Hz", toneWave(2, 11025, 8, 0.2), true},
        {"16-bit stereo at 44100 Hz", toneWave(2, 44100, 16, 0.2), true},
        {"no wave at all", std::vector<std::uint8_t>(4000, 0x55), false},
        {"a wave cut short in its header", cutShort, false},
    };
    for (const auto& c : cases) {
        const auto out = record(services.player, "format", [&] { services.player.play(c.wave); });
        const auto first = firstNonZero(out), last = lastNonZero(out);
        EXPECT_EQ(bool(first), c.heard) << c.name;
        if (c.heard && first) {
            // 0.2 s at the device's rate, give or take a few frames of the converter's filter.
            EXPECT_NEAR(double(*last - *first), 0.2 * 22050, 100) << c.name;
            EXPECT_NEAR(*std::max_element(out.begin(), out.end()), 16384, 1200) << c.name;
        }
        EXPECT_FALSE(services.player.playing()) << c.name;
    }
}

// Run under AddressSanitizer by the sanitizer build: the mixing thread must never read a sound
// that the next one has released, however fast they follow each other, and whatever the window
// does with its own copy right after asking for the next.
TEST_F(Audio, AThousandSoundsEachCutShortByTheNext) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    ASSERT_TRUE(services.player.open()) << SDL_GetError();
    window.soundOn = kTrue;
    const char* names[] = {"STARTSND",    "MISSSND", "HITSND",     "EXPLOSIONSND",
                           "BADGUESSSND", "ENDSND",  "NEWGAMESND", "BACKGROUNDSND"};
    for (int i = 0; i < 1000; ++i) {
        window.playSoundGated(names[i % 8]);
        if (i % 7 == 0) services.player.stop();
        if (i % 7 == 0) window.playSoundGated(names[(i + 3) % 8]);
        // Now and then the mixer gets a moment to be inside a sound when the next one comes.
        if (i % 50 == 0) SDL_Delay(1);
    }
    EXPECT_GE(services.played.size(), 1000u);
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
