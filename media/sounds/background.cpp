// An ambient drone for the bridge: a low hum in open fifths whose partials beat slowly against
// their twins, a breath of filtered noise drifting up and down, and a faint high shimmer. After a
// half-second swell the wave repeats seamlessly from its loop start to its last frame: every
// partial and every slow sweep fits a whole number of cycles into the loop, and the noise and the
// room are run through the loop three times so only their settled, repeating state is kept.
#include "media/sounds/synth.h"

namespace mediagen::sounds {
namespace {

constexpr double kSwell = 0.5;

void soundBackground(Context& context) {
    const std::size_t frames = framesOf("BACKGROUNDSND");
    const std::size_t intro = frameAt(kSwell);
    const std::size_t period = frames - intro;

    // Frequencies are whole numbers of cycles per loop, and every sine is read from one table of a
    // single cycle spread over the loop, so the phases come out exact at the loop's end.
    const auto cycles = [&](double hz) {
        return std::max<std::uint64_t>(1, std::uint64_t(std::llround(hz * period / kRate)));
    };
    Channel table(period);
    for (std::size_t n = 0; n < period; ++n) table[n] = std::sin(kTwoPi * double(n) / double(period));
    const auto wave = [&](std::uint64_t k, std::size_t n, double offset) {
        return table[(k * n + std::uint64_t(offset * double(period))) % period];
    };

    Random random(0xd12);
    Channel tones(period, 0.0);
    struct Partial {
        double hz, gain;
    };
    const Partial partials[] = {{55.0, 1.0},  {110.0, 0.75}, {165.0, 0.5},  {220.0, 0.32}, {82.5, 0.45},
                                {247.5, 0.2}, {330.0, 0.16}, {440.0, 0.09}, {495.0, 0.06}, {660.0, 0.04}};
    for (const auto& p : partials) {
        const std::uint64_t k = cycles(p.hz);
        const std::uint64_t twin = k + 1 + random.next() % 2;  // a beat of a quarter or half a hertz
        const std::uint64_t sway = 1 + random.next() % 3;      // the partial swells 1 to 3 times a loop
        const double phaseA = random.uniform(), phaseB = random.uniform(), phaseS = random.uniform();
        for (std::size_t n = 0; n < period; ++n) {
            const double level = 0.7 + 0.3 * wave(sway, n, phaseS);
            tones[n] += 0.11 * p.gain * level * (wave(k, n, phaseA) + wave(twin, n, phaseB));
        }
    }
    // The shimmer: two high tones that come and go twice a loop.
    for (double hz : {1760.0, 2637.0}) {
        const std::uint64_t k = cycles(hz);
        const double offset = random.uniform();
        for (std::size_t n = 0; n < period; ++n) {
            const double swell = 0.5 + 0.5 * wave(2, n, offset);
            tones[n] += 0.012 * swell * swell * wave(k, n, 0.0) + 0.006 * swell * wave(k + 2, n, 0.3);
        }
    }

    // The breath and the room, settled over three passes of the loop.
    Channel noise(period);
    for (double& x : noise) x = random.white();
    Svf breathFilter;
    Room room(0.8, 0.5);
    Channel body(period, 0.0);
    for (int pass = 0; pass < 3; ++pass)
        for (std::size_t n = 0; n < period; ++n) {
            const double centre = 900.0 * std::pow(1.8, wave(1, n, 0.0));
            const double dry = tones[n] + 0.22 * breathFilter.band(noise[n], centre, 1.6);
            body[n] = dry + 0.35 * room.step(dry);
        }

    Channel mix(frames);
    for (std::size_t n = 0; n < intro; ++n) mix[n] = body[period - intro + n] * rise(seconds(n), 0.0, kSwell);
    for (std::size_t n = 0; n < period; ++n) mix[intro + n] = body[n];
    std::vector<Channel> channels{std::move(mix)};
    const double scale = 0.6 / peakOf(channels);
    for (double& x : channels[0]) x *= scale;
    emitWave(context, "BACKGROUNDSND", channels, Loop{std::uint32_t(intro), std::uint32_t(frames - 1)});
}

}  // namespace
MEDIAGEN_PRODUCER(soundBackground);
}  // namespace mediagen::sounds
