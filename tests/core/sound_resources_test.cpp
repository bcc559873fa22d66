// The eight built-in waves, read from the bytes compiled into the program: each a well-formed
// 22050 Hz 16-bit PCM file of its channels and length, loud enough, never clipped, starting and
// ending on silence and free of clicks; the background drone's sampler loop joins without a seam;
// the shots are answered at once and the end sound says its farewell before the program ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "media/catalogue.h"

namespace {

struct Chunk {
    std::string id;
    std::span<const std::uint8_t> body;
};

std::uint32_t u32(std::span<const std::uint8_t> b, std::size_t at) {
    return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16 |
           std::uint32_t(b[at + 3]) << 24;
}
std::uint16_t u16(std::span<const std::uint8_t> b, std::size_t at) { return std::uint16_t(b[at] | b[at + 1] << 8); }

// The chunks after the RIFF header, in file order; fails the test if one runs past the end.
std::vector<Chunk> chunksOf(std::span<const std::uint8_t> file) {
    std::vector<Chunk> chunks;
    std::size_t at = 12;
    while (at < file.size()) {
        if (at + 8 > file.size()) {
            ADD_FAILURE() << "a chunk header is cut off at byte " << at;
            break;
        }
        const std::uint32_t size = u32(file, at + 4);
        if (at + 8 + size > file.size()) {
            ADD_FAILURE() << "chunk at byte " << at << " runs past the end of the file";
            break;
        }
        chunks.push_back({std::string(reinterpret_cast<const char*>(&file[at]), 4), file.subspan(at + 8, size)});
        at += 8 + size + (size & 1);
    }
    return chunks;
}

const Chunk* find(const std::vector<Chunk>& chunks, const std::string& id) {
    const auto it = std::find_if(chunks.begin(), chunks.end(), [&](const Chunk& c) { return c.id == id; });
    return it == chunks.end() ? nullptr : &*it;
}

// One channel of the data chunk, as fractions of full scale.
std::vector<double> channelOf(const Chunk& data, int channels, int channel) {
    std::vector<double> samples;
    for (std::size_t at = std::size_t(channel) * 2; at + 1 < data.body.size(); at += std::size_t(channels) * 2)
        samples.push_back(std::int16_t(u16(data.body, at)) / 32768.0);
    return samples;
}

// A click stands out of its surroundings: a sample more than 12 times the RMS of the 5 ms either
// side of it. Run on the samples it finds pops; run on their differences it finds steps.
std::optional<std::size_t> firstSpike(const std::vector<double>& x) {
    constexpr std::size_t kHalf = 110;  // 5 ms at 22050 Hz
    std::vector<double> sums(x.size() + 1, 0.0);
    for (std::size_t i = 0; i < x.size(); ++i) sums[i + 1] = sums[i] + x[i] * x[i];
    for (std::size_t i = 0; i < x.size(); ++i) {
        const std::size_t lo = i > kHalf ? i - kHalf : 0, hi = std::min(x.size(), i + kHalf + 1);
        const double rms = std::sqrt((sums[hi] - sums[lo]) / double(hi - lo));
        if (std::abs(x[i]) > 2.0 / 32768 && std::abs(x[i]) > 12.0 * rms) return i;
    }
    return std::nullopt;
}
std::vector<double> differences(const std::vector<double>& x) {
    std::vector<double> d(x.size(), 0.0);
    for (std::size_t i = 1; i < x.size(); ++i) d[i] = x[i] - x[i - 1];
    return d;
}

struct Wave {
    const char* name;
    int channels;
    double seconds;
    bool loops;
};
void PrintTo(const Wave& wave, std::ostream* out) { *out << wave.name; }

class WaveResource : public ::testing::TestWithParam<Wave> {};

TEST_P(WaveResource, IsAPcmFileOfItsChannelsAndLength) {
    const Wave& wave = GetParam();
    const auto file = media::resource(wave.name);
    ASSERT_GE(file.size(), 44u);
    EXPECT_EQ(std::memcmp(file.data(), "RIFF", 4), 0);
    EXPECT_EQ(u32(file, 4), file.size() - 8);
    EXPECT_EQ(std::memcmp(file.data() + 8, "WAVE", 4), 0);

    const auto chunks = chunksOf(file);
    const Chunk* fmt = find(chunks, "fmt ");
    const Chunk* data = find(chunks, "data");
    ASSERT_NE(fmt, nullptr);
    ASSERT_NE(data, nullptr);
    EXPECT_LT(fmt - chunks.data(), data - chunks.data()) << "fmt must come before data";
    ASSERT_EQ(fmt->body.size(), 16u);
    EXPECT_EQ(u16(fmt->body, 0), 1) << "PCM";
    EXPECT_EQ(u16(fmt->body, 2), wave.channels);
    EXPECT_EQ(u32(fmt->body, 4), 22050u);
    EXPECT_EQ(u32(fmt->body, 8), 22050u * wave.channels * 2) << "bytes per second";
    EXPECT_EQ(u16(fmt->body, 12), wave.channels * 2) << "bytes per frame";
    EXPECT_EQ(u16(fmt->body, 14), 16) << "bits per sample";

    const auto frames = std::size_t(std::llround(wave.seconds * 22050));
    EXPECT_EQ(data->body.size(), frames * wave.channels * 2);
    EXPECT_EQ(find(chunks, "smpl") != nullptr, wave.loops);
}

TEST_P(WaveResource, IsNormalisedAndFreeOfClicks) {
    const Wave& wave = GetParam();
    const auto chunks = chunksOf(media::resource(wave.name));
    const Chunk* data = find(chunks, "data");
    ASSERT_NE(data, nullptr);
    for (int c = 0; c < wave.channels; ++c) {
        SCOPED_TRACE("channel " + std::to_string(c));
        const auto x = channelOf(*data, wave.channels, c);
        ASSERT_FALSE(x.empty());
        double peak = 0.0;
        for (double v : x) peak = std::max(peak, std::abs(v));
        EXPECT_GT(peak, 0.35) << "too quiet to be heard over the others";
        EXPECT_LT(peak, 0.999) << "touches full scale: clipped";
        // A fade in and a fade out to silence: no click where the player starts or stops it.
        EXPECT_LT(std::abs(x.front()), 0.002);
        if (!wave.loops) {
            EXPECT_LT(std::abs(x.back()), 0.002);
        }
        if (const auto at = firstSpike(x)) ADD_FAILURE() << "a pop at " << double(*at) / 22050 << " s";
        if (const auto at = firstSpike(differences(x))) ADD_FAILURE() << "a step at " << double(*at) / 22050 << " s";
    }
}

INSTANTIATE_TEST_SUITE_P(Waves, WaveResource,
                         ::testing::Values(Wave{"STARTSND", 1, 1.517, false}, Wave{"MISSSND", 1, 0.737, false},
                                           Wave{"HITSND", 1, 1.458, false}, Wave{"EXPLOSIONSND", 1, 2.231, false},
                                           Wave{"BADGUESSSND", 1, 0.567, false}, Wave{"ENDSND", 1, 2.034, false},
                                           Wave{"NEWGAMESND", 2, 1.107, false}, Wave{"BACKGROUNDSND", 1, 4.667, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The level of a wave at each frame: the RMS of the 2 ms that end there, in dB of full scale;
// the first 2 ms have none.
std::vector<double> levelsOf(const std::vector<double>& x) {
    constexpr std::size_t kWindow = 44;
    std::vector<double> levels;
    double sum = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        sum += x[i] * x[i];
        if (i >= kWindow) sum -= x[i - kWindow] * x[i - kWindow];
        if (i + 1 >= kWindow) levels.push_back(10 * std::log10(std::max(sum / kWindow, 1e-12)));
    }
    return levels;
}

// The human's shots are answered at once: by 5 ms after the click a shot's sound is within a few
// dB of its loudest. An explosion saves its loudest for the blast that follows, but its strike is
// there as soon.
TEST(ShotSounds, AreLoudWithinFiveMilliseconds) {
    const struct {
        const char* name;
        double belowLoudestDb;
    } cases[] = {{"MISSSND", 3}, {"HITSND", 3}, {"EXPLOSIONSND", 10}};
    for (const auto& c : cases) {
        const auto chunks = chunksOf(media::resource(c.name));
        const auto levels = levelsOf(channelOf(*find(chunks, "data"), 1, 0));
        ASSERT_FALSE(levels.empty()) << c.name;
        const double loudest = *std::max_element(levels.begin(), levels.end());
        const std::size_t by5ms = 110 - 44;  // the window ending at 5 ms
        const double early = *std::max_element(levels.begin(), levels.begin() + by5ms + 1);
        EXPECT_GE(early, loudest - c.belowLoudestDb) << c.name << ": the loudest is at " << loudest << " dBFS";
    }
}

// The program ends soon after it starts the end sound, after a pause as long as the processor
// takes: it must say its farewell in the first 80 ms, and from then on be quiet enough to be cut
// off anywhere.
TEST(EndSound, SaysItsFarewellInTheFirst80MsAndThenOnlyDiesAway) {
    const auto chunks = chunksOf(media::resource("ENDSND"));
    const auto x = channelOf(*find(chunks, "data"), 1, 0);
    const std::size_t cue = 80 * 22050 / 1000;
    ASSERT_GT(x.size(), 10 * cue);
    double early = 0, total = 0;
    for (std::size_t i = 0; i < x.size(); ++i) (i < cue ? early : total) += x[i] * x[i];
    total += early;
    EXPECT_GE(early, 0.8 * total) << "the first 80 ms hold too little of the sound";
    const auto levels = levelsOf(x);
    const double loudest = *std::max_element(levels.begin(), levels.end());
    const double after = *std::max_element(levels.begin() + std::ptrdiff_t(cue), levels.end());
    EXPECT_LE(after, loudest - 15) << "after 80 ms the sound is still loud enough to be heard cut off";
}

TEST(BackgroundLoop, IsOneEndlessForwardLoopThatJoinsWithoutASeam) {
    const auto chunks = chunksOf(media::resource("BACKGROUNDSND"));
    const Chunk* smpl = find(chunks, "smpl");
    const Chunk* data = find(chunks, "data");
    ASSERT_NE(smpl, nullptr);
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(smpl->body.size(), 60u);
    const auto field = [&](int i) { return u32(smpl->body, std::size_t(i) * 4); };
    EXPECT_EQ(field(2), 45351u) << "sample period in ns at 22050 Hz";
    EXPECT_EQ(field(3), 60u) << "MIDI unity note";
    EXPECT_EQ(field(7), 1u) << "one loop";
    EXPECT_EQ(field(8), 0u) << "no sampler data follows the loop";
    EXPECT_EQ(field(10), 0u) << "forward";
    const std::uint32_t start = field(11), end = field(12);
    EXPECT_EQ(field(14), 0u) << "plays for ever";

    const auto x = channelOf(*data, 1, 0);
    ASSERT_LT(start, end);
    ASSERT_LT(end, x.size()) << "the loop ends on the last frame played";
    EXPECT_GT(end - start, 22050u) << "a loop of over a second, not a buzz";
    // What is heard at the jump: the frames before the loop's end, then those from its start.
    std::vector<double> join(x.begin() + (end - 1000), x.begin() + end + 1);
    join.insert(join.end(), x.begin() + start, x.begin() + start + 1000);
    if (const auto at = firstSpike(join)) ADD_FAILURE() << "a pop " << int(*at) - 1000 << " frames from the jump";
    if (const auto at = firstSpike(differences(join)))
        ADD_FAILURE() << "a step " << int(*at) - 1000 << " frames from the jump";
}

// The detector above must find what it is there to find.
TEST(ClickDetector, FindsAPopAndAStepPutIntoARealWave) {
    const auto chunks = chunksOf(media::resource("MISSSND"));
    const auto clean = channelOf(*find(chunks, "data"), 1, 0);
    // In the fade at the very end, where a pop would be heard most plainly.
    const std::size_t at = clean.size() - 200;

    auto popped = clean;
    popped[at] += 0.05;
    EXPECT_EQ(firstSpike(popped), at);

    auto stepped = clean;
    for (std::size_t i = at; i < stepped.size(); ++i) stepped[i] += 0.05;
    EXPECT_EQ(firstSpike(differences(stepped)), at);
    EXPECT_EQ(firstSpike(clean), std::nullopt);
}

}  // namespace
