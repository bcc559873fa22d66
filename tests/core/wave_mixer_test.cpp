// The platform-free half of the sound device: where a wave's samples are, and one sound at a time
// with a short fade at every cut-off, mixed buffer by buffer as the audio thread asks.
#include "toolkit/wave_mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

#include "media/catalogue.h"

namespace {

// Stores each sample low byte first, as a WAVE file does, so -2 becomes fe ff. The mask keeps just
// the low eight bits of the shifted value, whose upper bits are copies of the sign when the sample
// is negative.
std::vector<std::uint8_t> bytesOf(const std::vector<std::int16_t>& samples) {
    std::vector<std::uint8_t> bytes;
    for (std::int16_t s : samples)
        bytes.push_back(std::uint8_t(s & 0xff)), bytes.push_back(std::uint8_t((s >> 8) & 0xff));
    return bytes;
}

// Each call moves the mixer on, so successive calls return successive stretches of the sound. The
// began and finished flags that mix returns are dropped here; tests that need them call mix
// themselves.
std::vector<std::int16_t> mixFrames(sound::WaveMixer& mixer, std::size_t frames) {
    std::vector<std::int16_t> out(frames);
    mixer.mix(out);
    return out;
}

// A chunk: four letters, a little-endian size, the body and its pad byte.
std::vector<std::uint8_t> chunk(const char* id, std::vector<std::uint8_t> body, std::uint32_t claimedSize = 0) {
    // Zero stands for the body's true size, so a chunk with a body can't be made to claim that it
    // is empty.
    const std::uint32_t size = claimedSize ? claimedSize : std::uint32_t(body.size());
    std::vector<std::uint8_t> c(id, id + 4);
    for (int i = 0; i < 4; ++i) c.push_back(std::uint8_t(size >> (8 * i)));
    c.insert(c.end(), body.begin(), body.end());
    // The pad byte follows the real body length, not the claimed one, so a false size changes the
    // header alone.
    if (body.size() % 2) c.push_back(0);
    return c;
}
std::vector<std::uint8_t> riff(std::initializer_list<std::vector<std::uint8_t>> chunks) {
    // The RIFF size stays zero whatever is appended. The cases below that expect samples therefore
    // also require the reader to find them without relying on that field.
    std::vector<std::uint8_t> w{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
    for (const auto& c : chunks) w.insert(w.end(), c.begin(), c.end());
    return w;
}
// Little-endian fields: encoding 1, one channel, 0x5622 = 22050 frames a second, 0xac44 = 44100
// bytes a second, 2 bytes a frame, 16 bits a sample.
const std::vector<std::uint8_t> kMonoFormat = {1, 0, 1, 0, 0x22, 0x56, 0, 0, 0x44, 0xac, 0, 0, 2, 0, 16, 0};

TEST(WaveLayout, FindsTheSamplesOfEveryBuiltInWave) {
    for (const auto name :
         {"STARTSND", "MISSSND", "HITSND", "EXPLOSIONSND", "BADGUESSSND", "ENDSND", "NEWGAMESND", "BACKGROUNDSND"}) {
        const auto wave = media::resource(name);
        const auto layout = sound::readWaveLayout(wave);
        ASSERT_TRUE(layout) << name;
        EXPECT_EQ(layout->encoding, 1) << name;
        EXPECT_EQ(layout->rate, 22050u) << name;
        EXPECT_EQ(layout->bitsPerSample, 16) << name;
        // The samples must be a whole number of frames: multiples of 2 bytes in mono, 4 in stereo.
        EXPECT_EQ(layout->samples.size() % (2u * layout->channels), 0u) << name;
        EXPECT_GT(layout->samples.size(), 22050u / 10) << name;
    }
}

// An oversized claim is cut to the bytes present only for the data chunk; on any other chunk it
// means no wave. The claim 0xfffffff0 tests the arithmetic: that chunk's body starts at byte 44,
// and 44 + 0xfffffff0 wraps in 32 bits to 28, back inside the image.
TEST(WaveLayout, ReadsOnlyWhatTheImageHolds) {
    const std::vector<std::uint8_t> data = {1, 2, 3, 4};
    const struct {
        const char* name;
        std::vector<std::uint8_t> wave;
        std::size_t samples;  // bytes of samples found, or SIZE_MAX for no wave
    } cases[] = {
        {"plain", riff({chunk("fmt ", kMonoFormat), chunk("data", data)}), 4},
        {"an odd-sized chunk before, with its pad byte",
         riff({chunk("LIST", {9, 9, 9}), chunk("fmt ", kMonoFormat), chunk("data", data)}), 4},
        {"data before the format", riff({chunk("data", data), chunk("fmt ", kMonoFormat)}), 4},
        {"data claiming more than is there", riff({chunk("fmt ", kMonoFormat), chunk("data", data, 1000)}), 4},
        {"no data", riff({chunk("fmt ", kMonoFormat)}), SIZE_MAX},
        {"no format", riff({chunk("data", data)}), SIZE_MAX},
        {"a format too short", riff({chunk("fmt ", {1, 0, 1, 0}), chunk("data", data)}), SIZE_MAX},
        {"a format claiming more than is there", riff({chunk("fmt ", kMonoFormat, 5000)}), SIZE_MAX},
        {"a chunk claiming more than is there before the data",
         riff({chunk("fmt ", kMonoFormat), chunk("LIST", {1, 2}, 0xfffffff0), chunk("data", data)}), SIZE_MAX},
        {"not RIFF", std::vector<std::uint8_t>(64, 'x'), SIZE_MAX},
        {"too short", {'R', 'I', 'F', 'F'}, SIZE_MAX},
    };
    for (const auto& c : cases) {
        const auto layout = sound::readWaveLayout(c.wave);
        if (c.samples == SIZE_MAX) {
            EXPECT_FALSE(layout) << c.name;
        } else {
            ASSERT_TRUE(layout) << c.name;
            EXPECT_TRUE(layout->isDeviceFormat()) << c.name;
            EXPECT_EQ(layout->samples.size(), c.samples) << c.name;
        }
    }
}

// A steady tone at three quarters of full scale, 200 Hz: loud everywhere but at its zero crossings.
std::vector<std::int16_t> tone(std::size_t frames, double hz = 200.0) {
    // At 200 Hz a period lasts 110.25 frames, and neighbouring samples differ by at most about
    // 1368. The fade test below builds its step limit on that.
    std::vector<std::int16_t> s(frames);
    for (std::size_t i = 0; i < frames; ++i)
        s[i] = std::int16_t(24000 * std::sin(2 * std::numbers::pi * hz * double(i) / 22050.0));
    return s;
}

// The 1000 frames are asked for in two buffers of 600, so the end falls inside the second: 400
// frames of sound, then 200 that must be zeroed. Began belongs to the first buffer alone and
// finished to the second alone.
TEST(WaveMixer, PlaysASoundAsItIsThenSilenceAndSaysWhenItBeganAndEnded) {
    const auto samples = tone(1000);
    const auto bytes = bytesOf(samples);
    sound::WaveMixer mixer;
    EXPECT_TRUE(mixer.quiet());
    mixer.start(bytes);
    std::vector<std::int16_t> out(600);
    auto mixed = mixer.mix(out);
    EXPECT_TRUE(mixed.began);
    EXPECT_FALSE(mixed.finished);
    EXPECT_TRUE(std::equal(out.begin(), out.end(), samples.begin()));
    mixed = mixer.mix(out);
    EXPECT_FALSE(mixed.began);
    EXPECT_TRUE(mixed.finished);
    EXPECT_TRUE(std::equal(out.begin(), out.begin() + 400, samples.begin() + 600));
    EXPECT_TRUE(std::all_of(out.begin() + 400, out.end(), [](std::int16_t v) { return v == 0; }));
    EXPECT_TRUE(mixer.quiet());
    EXPECT_FALSE(mixer.mix(out).finished) << "said twice that it ended";
}

// The fault a fade must not bring: reading the old sound's bytes after the caller was told it may
// reuse them. The window overwrites its buffer with the next wave right after a stop. Both fades,
// the short one of a cut-off and the long one of the program's end, die away in their own time.
TEST(WaveMixer, AStopFadesFromACopySoTheOldBytesMayBeOverwrittenAtOnce) {
    for (const std::size_t fade : {sound::kFadeFrames, sound::kEndFadeFrames}) {
        SCOPED_TRACE(fade);
        const auto samples = tone(4000);
        auto bytes = bytesOf(samples);
        sound::WaveMixer mixer;
        mixer.start(bytes);
        const auto before = mixFrames(mixer, 1000);
        mixer.stop(fade);
        std::fill(bytes.begin(), bytes.end(), std::uint8_t(0x7f));  // a loud square nobody asked for
        const auto after = mixFrames(mixer, 1000);
        EXPECT_FALSE(mixer.playing());
        EXPECT_TRUE(mixer.quiet());
        for (std::size_t i = 0; i < after.size(); ++i) {
            const int wave = samples[1000 + i];
            ASSERT_LE(std::abs(after[i]), std::abs(wave) + 1) << "not the old sound fading, " << i << " frames on";
        }
        // It dies away within the fade, and no sooner, smoothly: no step bigger than the tone's
        // own plus a little.
        EXPECT_TRUE(std::any_of(after.begin() + std::ptrdiff_t(fade * 4 / 5), after.begin() + std::ptrdiff_t(fade),
                                [](std::int16_t v) { return v != 0; }));
        EXPECT_TRUE(
            std::all_of(after.begin() + std::ptrdiff_t(fade), after.end(), [](std::int16_t v) { return v == 0; }));
        int step = std::abs(after[0] - before.back()), toneStep = 0;
        for (std::size_t i = 1; i < after.size(); ++i) step = std::max(step, std::abs(after[i] - after[i - 1]));
        for (std::size_t i = 1; i < samples.size(); ++i)
            toneStep = std::max(toneStep, std::abs(samples[i] - samples[i - 1]));
        EXPECT_LE(step, toneStep + 600);
        EXPECT_GE(std::abs(after[0]), std::abs(samples[1000]) * 99 / 100) << "the fade starts with a step down";
    }
}

// The fade's gains are worked out without libm; they must still follow the raised cosine all the
// way down, the last frames, where its series converges slowest, too.
TEST(WaveMixer, EachFadeFollowsARaisedCosineToTheEnd) {
    for (const std::size_t fade : {sound::kFadeFrames, sound::kEndFadeFrames}) {
        SCOPED_TRACE(fade);
        const std::vector<std::int16_t> level(2000, 30000);
        const auto bytes = bytesOf(level);
        sound::WaveMixer mixer;
        mixer.start(bytes);
        mixFrames(mixer, 10);
        mixer.stop(fade);
        const auto after = mixFrames(mixer, fade);
        for (std::size_t i = 0; i < fade; ++i) {
            const double gain = 0.5 + 0.5 * std::cos(std::numbers::pi * double(i + 1) / double(fade + 1));
            ASSERT_NEAR(after[i], 30000 * gain, 1.0) << i;
        }
    }
}

TEST(WaveMixer, TheNextSoundStartsAtTheCutWithTheOldOneFadingUnderIt) {
    // The two pitches differ, so what is left after subtracting the second tone can be checked
    // against the first.
    const auto first = tone(4000), second = tone(2000, 330.0);
    const auto firstBytes = bytesOf(first), secondBytes = bytesOf(second);
    sound::WaveMixer mixer;
    mixer.start(firstBytes);
    mixFrames(mixer, 1000);
    mixer.start(secondBytes);
    std::vector<std::int16_t> out(2500);
    const auto mixed = mixer.mix(out);
    EXPECT_TRUE(mixed.began);
    // The buffer is 500 frames longer than the second sound, so that sound begins and finishes
    // within a single mix.
    EXPECT_TRUE(mixed.finished);
    for (std::size_t i = 0; i < sound::kFadeFrames; ++i) {
        const int fading = out[i] - second[i];
        ASSERT_LE(std::abs(fading), std::abs(first[1000 + i]) + 1) << i;
    }
    EXPECT_TRUE(std::equal(out.begin() + sound::kFadeFrames, out.begin() + 2000, second.begin() + sound::kFadeFrames))
        << "the next sound is not alone once the fade is over";
}

// Cut after cut inside one fade: the fades add up and the sum stays within full scale.
TEST(WaveMixer, CutsFasterThanTheFadeAddUpWithinFullScale) {
    // A constant level makes overflow plain: 30000 plus a fading 30000 would wrap in 16 bits to
    // -5536 and fail the check in the loop, so the sum has to be held at the limit instead.
    std::vector<std::int16_t> loud(500, 30000);
    const auto bytes = bytesOf(loud);
    sound::WaveMixer mixer;
    std::vector<std::int16_t> out(5);
    for (int i = 0; i < 50; ++i) {
        mixer.start(bytes);
        mixer.mix(out);
        EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](std::int16_t v) { return v >= 30000; })) << i;
    }
    mixer.stop();
    std::vector<std::int16_t> rest(200);
    mixer.mix(rest);
    // The last cut starts the latest fade, so one fade length after it the earlier ones must be
    // over too.
    EXPECT_TRUE(std::all_of(rest.begin() + sound::kFadeFrames, rest.end(), [](std::int16_t v) { return v == 0; }));
    EXPECT_TRUE(mixer.quiet());
}

// A short cut inside the long fade of the end keeps the rest of that fade: it is not cut to the
// short one's length.
TEST(WaveMixer, AShortCutInsideTheLongFadeLetsTheLongOneRunOut) {
    const auto samples = tone(4000);
    const auto bytes = bytesOf(samples);
    sound::WaveMixer mixer;
    mixer.start(bytes);
    mixFrames(mixer, 1000);
    mixer.stop(sound::kEndFadeFrames);
    const auto begun = mixFrames(mixer, 100);
    mixer.start(bytes);
    mixer.stop();
    const auto rest = mixFrames(mixer, 1000);
    const std::size_t left = sound::kEndFadeFrames - begun.size();
    EXPECT_TRUE(std::any_of(rest.begin() + std::ptrdiff_t(left) - 50, rest.begin() + std::ptrdiff_t(left),
                            [](std::int16_t v) { return v != 0; }))
        << "the long fade was cut short";
    EXPECT_TRUE(std::all_of(rest.begin() + std::ptrdiff_t(left), rest.end(), [](std::int16_t v) { return v == 0; }));
    EXPECT_TRUE(mixer.quiet());
}

TEST(WaveMixer, AStopWithNothingPlayingChangesNothing) {
    sound::WaveMixer mixer;
    mixer.stop();
    EXPECT_TRUE(mixer.quiet());
    // Filled with ones so that the zeros checked below must have been written by mix.
    std::vector<std::int16_t> out(10, 1);
    EXPECT_FALSE(mixer.mix(out).finished);
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](std::int16_t v) { return v == 0; }));
}

}  // namespace
