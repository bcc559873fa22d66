// The start of the program: the ship's systems powering up. A chorus of saws climbs three octaves
// through an opening resonant filter, with a quickening shimmer and sparks of high harmonics that
// grow denser as it rises, and lands on a bright bell chord that dies away in a small room before
// the sound ends, so that nothing is left to fade.
#include "media/sounds/synth.h"

namespace mediagen::sounds {
namespace {

constexpr double kClimb = 1.02;  // seconds of the rise

double climbPitch(double t) { return glide(std::pow(std::clamp(t / kClimb, 0.0, 1.0), 0.85), 0.0, 1.0, 110.0, 880.0); }

void soundStart(Context& context) {
    const std::size_t frames = framesOf("STARTSND");
    Channel mix(frames, 0.0);

    // The rise: three detuned saws and a sub-octave sine.
    {
        Phase voices[3] = {Phase(0.0), Phase(0.31), Phase(0.67)};
        const double detune[3] = {1.0, 1.0045, 0.9957};
        Phase sub, tremolo;
        Svf filter;
        for (std::size_t i = 0; i < frames; ++i) {
            const double t = seconds(i);
            const double f = climbPitch(t);
            double tone = 0.0;
            for (int v = 0; v < 3; ++v) tone += voices[v].saw(f * detune[v]) / 3.0;
            tone += 0.5 * sub.sine(f * 0.5);
            const double x = std::clamp(t / kClimb, 0.0, 1.0);
            const double cutoff = 260.0 * std::pow(20.0, x);  // 260 Hz opening to 5.2 kHz
            double y = filter.low(tone, cutoff, 1.2 + 2.6 * x);
            // The shimmer quickens from 5 to 24 wobbles a second as the systems come up to speed.
            y *= 1.0 - 0.28 * (0.5 + 0.5 * std::sin(kTwoPi * tremolo.step(5.0 + 19.0 * x)));
            const double level = rise(t, 0.0, 0.3) * (0.55 + 0.45 * x) * fall(t, kClimb, 0.2);
            mix[i] += 0.55 * y * level;
        }
    }

    // Sparks: short chirps on harmonics of the rising pitch, more of them the higher it gets.
    {
        Random random(0x57a127);
        const int harmonics[] = {2, 3, 4, 5, 6, 8};
        for (double at = 0.08; at < kClimb;) {
            const double x = at / kClimb;
            const double f = climbPitch(at) * harmonics[random.next() % 6];
            if (f < 9000.0) {
                const double tau = random.between(0.018, 0.045);
                const double gain = random.between(0.5, 1.0) * (0.3 + 0.7 * x);
                Channel ping(frameAt(tau * 6.0));
                Phase p(random.uniform());
                for (std::size_t i = 0; i < ping.size(); ++i)
                    ping[i] = p.sine(f * (1.0 + 1.5 * seconds(i))) * strike(seconds(i), 0.0, 0.003, tau) * gain;
                mixIn(mix, ping, 0.14, frameAt(at));
            }
            at += random.between(0.4, 1.6) * (0.05 - 0.036 * x);
        }
    }

    // The landing: a bell chord on A, its fifth and octave, with a touch of frequency modulation
    // for the strike.
    {
        const double notes[] = {880.0, 1318.5, 1760.0, 440.0};
        const double gains[] = {1.0, 0.6, 0.45, 0.5};
        for (int n = 0; n < 4; ++n) {
            Phase carrier, modulator;
            const std::size_t start = frameAt(kClimb - 0.01);
            Channel bell(frames - start);
            for (std::size_t i = 0; i < bell.size(); ++i) {
                const double t = seconds(i);
                const double index = 1.6 * std::min(1.0, 880.0 / notes[n]) * std::exp(-t / 0.08);
                const double m = std::sin(kTwoPi * modulator.step(notes[n] * 2.0));
                bell[i] = std::sin(kTwoPi * carrier.step(notes[n]) + index * m) * strike(t, 0.0, 0.004, 0.1);
            }
            mixIn(mix, bell, 0.16 * gains[n], start);
        }
    }

    emitEffect(context, "STARTSND", {std::move(mix)},
               {.roomSize = 0.35, .roomDamping = 0.4, .wet = 0.4, .fadeOut = 0.04, .peak = 0.9});
}

}  // namespace
MEDIAGEN_PRODUCER(soundStart);
}  // namespace mediagen::sounds
