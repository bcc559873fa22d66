/*
 * Packs channels of doubles into a 16-bit PCM WAVE file in memory and hands the bytes to the
 * context under a name that must exist in the media table. A producer first asks framesOf how long
 * its channels must be, fills them, then calls emitWave, which checks them against the table's
 * entry. waveFile then lays out the chunks through Writer. A failed check throws before any bytes
 * reach the context.
 */
#include "media/sounds/wave_file.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "media/names.h"

namespace mediagen::sounds {
namespace {

class Writer {
public:
    // Copies exactly four characters without a terminator, so the argument must hold at least
    // four.
    void tag(const char* fourCc) { bytes.insert(bytes.end(), fourCc, fourCc + 4); }
    // Shifting puts the low byte first, as RIFF requires, whatever the byte order of the host.
    void u16(std::uint16_t v) {
        bytes.push_back(std::uint8_t(v));
        bytes.push_back(std::uint8_t(v >> 8));
    }
    void u32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes.push_back(std::uint8_t(v >> (8 * i)));
    }
    std::vector<std::uint8_t> bytes;
};

}  // namespace

std::vector<std::uint8_t> waveFile(const std::vector<Channel>& channels, std::optional<Loop> loop) {
    if (channels.empty()) throw std::runtime_error("a wave needs a channel");
    const std::size_t frames = channels[0].size();
    for (const auto& channel : channels)
        if (channel.size() != frames) throw std::runtime_error("channels of a wave differ in length");
    // The end frame belongs to the loop, so 100 frames allow 0 to 99 at the widest, and an empty
    // wave allows no loop.
    if (loop && (loop->start > loop->end || loop->end >= frames))
        throw std::runtime_error("wave loop lies outside the wave");

    const auto channelCount = std::uint16_t(channels.size());
    const auto rate = std::uint32_t(media::kWaveRate);
    const auto dataSize = std::uint32_t(frames * channelCount * 2);
    constexpr std::uint32_t kSmplSize = 60;  // nine header fields and one loop of six
    // Leaves out the 8 bytes of the RIFF tag and this size itself. For 100 mono frames without a
    // loop it is 4 + 24 + 208 = 236, in a file of 244 bytes.
    const std::uint32_t riffSize = 4 + (8 + 16) + (8 + dataSize) + (loop ? 8 + kSmplSize : 0);

    Writer w;
    w.bytes.reserve(riffSize + 8);
    w.tag("RIFF");
    w.u32(riffSize);
    w.tag("WAVE");
    w.tag("fmt ");
    w.u32(16);
    w.u16(1);  // PCM
    w.u16(channelCount);
    w.u32(rate);
    w.u32(rate * channelCount * 2);
    w.u16(std::uint16_t(channelCount * 2));
    w.u16(16);
    w.tag("data");
    w.u32(dataSize);
    for (std::size_t i = 0; i < frames; ++i)
        for (const auto& channel : channels) {
            // Clamping comes first because converting a double beyond the 16-bit range is
            // undefined. Full scale is symmetric, -32767 to 32767, and 0.5 becomes 16384.
            const double scaled = std::round(std::clamp(channel[i], -1.0, 1.0) * 32767.0);
            w.u16(std::uint16_t(std::int16_t(scaled)));
        }
    if (loop) {
        w.tag("smpl");
        w.u32(kSmplSize);
        w.u32(0);                                        // manufacturer
        w.u32(0);                                        // product
        w.u32(std::uint32_t(std::llround(1e9 / rate)));  // sample period in nanoseconds
        w.u32(60);                                       // MIDI unity note: middle C, played as recorded
        w.u32(0);                                        // pitch fraction
        w.u32(0);                                        // SMPTE format
        w.u32(0);                                        // SMPTE offset
        w.u32(1);                                        // loops
        w.u32(0);                                        // sampler data
        w.u32(0);                                        // loop id
        w.u32(0);                                        // forward
        w.u32(loop->start);
        w.u32(loop->end);
        w.u32(0);  // fraction
        w.u32(0);  // play count: for ever
    }
    return w.bytes;
}

std::size_t framesOf(std::string_view name) {
    const auto* spec = media::findSpec(name);
    if (!spec || spec->format != media::Format::Wave) throw std::runtime_error("no wave is named " + std::string(name));
    // Rounds to the nearest frame, so a product falling just under a whole number does not lose
    // one.
    return std::size_t(std::llround(spec->seconds * media::kWaveRate));
}

void emitWave(Context& context, std::string_view name, const std::vector<Channel>& channels, std::optional<Loop> loop) {
    const auto* spec = media::findSpec(name);
    if (!spec || spec->format != media::Format::Wave) throw std::runtime_error("no wave is named " + std::string(name));
    if (int(channels.size()) != spec->channels)
        throw std::runtime_error(std::string(name) + " has the wrong number of channels");
    // waveFile only compares the channels with each other; this ties their length to the table.
    for (const auto& channel : channels)
        if (channel.size() != framesOf(name)) throw std::runtime_error(std::string(name) + " has the wrong length");
    context.emitBytes(name, waveFile(channels, loop));
}

}  // namespace mediagen::sounds
