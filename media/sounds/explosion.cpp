// A ship going down: a blast whose roar darkens as it spreads, a deep boom and a long rumble
// underneath, two smaller blasts as the hull breaks up, and debris crackling and tinkling away.
#include "media/sounds/synth.h"

namespace mediagen::sounds {
namespace {

// A burst of noise through a low-pass that closes from `open` to `closed` Hz.
void blast(Channel& mix, Random& random, double at, double gain, double open, double closed, double tauFast,
           double tauSlow) {
    Svf filter, second;
    for (std::size_t i = frameAt(at); i < mix.size(); ++i) {
        const double t = seconds(i) - at;
        const double env = rise(t, 0.0, 0.003) * (0.6 * std::exp(-t / tauFast) + 0.4 * std::exp(-t / tauSlow));
        if (env < 1e-5 && t > 0.1) break;
        const double cutoff = glide(t, 0.0, 1.4, open, closed);
        mix[i] += gain * env * second.low(filter.low(random.white(), cutoff, 0.9), cutoff * 1.5, 0.6);
    }
}

void soundExplosion(Context& context) {
    const std::size_t frames = framesOf("EXPLOSIONSND");
    Channel mix(frames, 0.0);
    Random random(0xb00b);

    blast(mix, random, 0.0, 1.0, 5200.0, 150.0, 0.12, 0.7);
    blast(mix, random, 0.29, 0.5, 2200.0, 180.0, 0.07, 0.35);
    blast(mix, random, 0.58, 0.35, 1600.0, 160.0, 0.06, 0.3);

    // The boom, and a rumble of brown noise that swells and sags at random.
    {
        Phase boom;
        OnePole brown;
        Svf rumbleFilter;
        Wander sway(0x7e, 4.0);
        for (std::size_t i = 0; i < frames; ++i) {
            const double t = seconds(i);
            mix[i] += 1.1 * std::tanh(1.6 * boom.sine(glide(t, 0.0, 0.55, 78.0, 31.0))) * strike(t, 0.0, 0.005, 0.42);
            const double r = rumbleFilter.low(brown.low(random.white(), 90.0), 240.0, 0.8) * 9.0;
            const double level = std::clamp(1.0 + 0.5 * sway.step(), 0.2, 1.8);
            mix[i] += 0.9 * r * level * strike(t, 0.01, 0.06, 0.85);
        }
    }

    // Debris: short grains of bright noise and little metal pings, thinning out over the tail.
    {
        for (int g = 0; g < 150; ++g) {
            const double at = 0.04 + std::min(1.75, -0.55 * std::log(1.0 - random.uniform() * 0.96));
            const double gain = random.between(0.2, 1.0) * std::exp(-at / 0.9);
            const std::size_t start = frameAt(at);
            if (random.uniform() < 0.75) {
                const std::size_t length = frameAt(random.between(0.002, 0.009));
                const double centre = random.between(1400.0, 6500.0);
                Svf filter;
                for (std::size_t i = 0; i < length && start + i < frames; ++i) {
                    const double window = 0.5 - 0.5 * std::cos(kTwoPi * double(i) / double(length));
                    mix[start + i] += 0.55 * gain * window * filter.band(random.white(), centre, 1.4);
                }
            } else {
                const double f = random.between(2200.0, 5200.0);
                const double tau = random.between(0.01, 0.03);
                Phase ping(random.uniform());
                for (std::size_t i = 0; i < frameAt(tau * 7.0) && start + i < frames; ++i)
                    mix[start + i] += 0.06 * gain * ping.sine(f) * strike(seconds(i), 0.0, 0.001, tau);
            }
        }
    }

    softClip(mix, 1.3);
    emitEffect(context, "EXPLOSIONSND", {std::move(mix)},
               {.roomSize = 0.8, .roomDamping = 0.45, .wet = 0.5, .fadeOut = 0.35, .peak = 0.95});
}

}  // namespace
MEDIAGEN_PRODUCER(soundExplosion);
}  // namespace mediagen::sounds
