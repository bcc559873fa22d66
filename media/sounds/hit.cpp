// A hit on a ship that stays afloat: a hard crack and a thump as the round strikes the hull, a
// crunch of buckling plates, and the hull ringing on in inharmonic metal modes that beat slowly.
#include "media/sounds/synth.h"

namespace mediagen::sounds {
namespace {

void soundHit(Context& context) {
    const std::size_t frames = framesOf("HITSND");
    Channel mix(frames, 0.0);
    Random random(0x417);

    // The crack and the thump of the strike.
    {
        Svf crackFilter;
        Phase thump;
        for (std::size_t i = 0; i < frameAt(0.5); ++i) {
            const double t = seconds(i);
            mix[i] += 0.45 * crackFilter.high(random.white(), 900.0) * strike(t, 0.0, 0.0008, 0.009);
            mix[i] += 0.8 * thump.sine(glide(t, 0.0, 0.11, 160.0, 52.0)) * strike(t, 0.0, 0.002, 0.085);
        }
    }

    // The crunch: grains of band-passed noise, driven hard, thinning out over a quarter second.
    {
        Channel crunch(frameAt(0.4), 0.0);
        for (int g = 0; g < 46; ++g) {
            const double at = 0.25 * std::pow(random.uniform(), 1.6);
            const std::size_t length = frameAt(random.between(0.003, 0.013));
            const double centre = random.between(900.0, 3200.0);
            const double gain = random.between(0.4, 1.0) * std::exp(-at / 0.09);
            Svf filter;
            const std::size_t start = frameAt(at);
            for (std::size_t i = 0; i < length && start + i < crunch.size(); ++i) {
                const double window = 0.5 - 0.5 * std::cos(kTwoPi * double(i) / double(length));
                crunch[start + i] += gain * window * filter.band(random.white(), centre, 1.1);
            }
        }
        softClip(crunch, 3.0);
        mixIn(mix, crunch, 1.6);
    }

    // The ring: modes of a struck plate, each a pair a fraction of a hertz apart so it shimmers.
    {
        const double ratios[] = {1.0, 1.47, 2.09, 2.56, 3.37, 4.11, 5.23, 6.12};
        const double base = 372.0;
        for (int m = 0; m < 8; ++m) {
            const double f = base * ratios[m];
            const double tau = 0.62 / (1.0 + 0.55 * m);
            const double gain = 1.0 / std::pow(1.0 + m, 0.6) * random.between(0.7, 1.0);
            const double beat = random.between(0.4, 1.8);
            Phase a(random.uniform()), b(random.uniform());
            for (std::size_t i = 0; i < frames; ++i) {
                const double t = seconds(i);
                const double env = strike(t, 0.002, 0.002, tau);
                if (env < 1e-5 && t > 0.1) break;
                mix[i] += 0.085 * gain * env * (a.sine(f) + b.sine(f + beat));
            }
        }
        // A clang on top: frequency modulation at an inharmonic ratio, its brightness dying fast.
        Phase carrier, modulator;
        for (std::size_t i = 0; i < frames; ++i) {
            const double t = seconds(i);
            const double index = 3.5 * std::exp(-t / 0.04) + 0.4;
            const double m = std::sin(kTwoPi * modulator.step(1130.0 * 1.41));
            mix[i] += 0.16 * std::sin(kTwoPi * carrier.step(1130.0) + index * m) * strike(t, 0.002, 0.001, 0.18);
        }
    }

    // Rounds off the first crack so the ring, not one sample, sets the level.
    softClip(mix, 1.4);
    emitEffect(context, "HITSND", {std::move(mix)},
               {.roomSize = 0.65, .roomDamping = 0.35, .wet = 0.45, .fadeOut = 0.22, .peak = 0.72});
}

}  // namespace
MEDIAGEN_PRODUCER(soundHit);
}  // namespace mediagen::sounds
