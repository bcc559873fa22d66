// Leaving the game: the console's power-off. The program ends soon after it starts this sound,
// after a pause that lasts as long as the processor takes, often a tenth of a second or less, so
// the farewell is said at once: two chimes falling a fifth, the second sagging as the power goes,
// over by 80 ms. Under them the ship's turbine starts to spin down, quietly, on to the end of the
// sound: a tail without edges that can be cut off wherever the program happens to end.
#include "media/sounds/synth.h"

namespace mediagen::sounds {
namespace {

// A chime: a bright square-ish tone through a closing filter, struck and decaying fast, its pitch
// sagging by `sag` of itself over its length.
void chime(Channel& mix, double at, double length, double pitch, double sag, double gain) {
    Phase tone, octave;
    Svf filter;
    for (std::size_t i = frameAt(at); i < mix.size(); ++i) {
        const double t = seconds(i) - at;
        if (t > length) break;
        const double x = t / length;
        const double f = pitch * (1.0 - sag * x * x);
        double y = 0.6 * tone.pulse(f, 0.3) + 0.5 * octave.sine(2.0 * f);
        y = filter.low(y, 5200.0 * std::pow(0.35, x), 1.1);
        mix[i] += gain * y * strike(t, 0.0, 0.0015, length / 3.2) * fall(t, length - 0.008, 0.008);
    }
}

double spin(double t) { return 38.0 + 520.0 * std::exp(-t / 0.55); }

void soundEnd(Context& context) {
    const std::size_t frames = framesOf("ENDSND");
    Channel mix(frames, 0.0);

    chime(mix, 0.0, 0.036, 1174.7, 0.0, 1.0);    // D6
    chime(mix, 0.034, 0.046, 784.0, 0.06, 1.0);  // G5, sagging

    // The spin-down: a turbine whine falling to a low growl, its rotor wobble slowing with it and
    // the hiss of the intakes dying first. It swells in under the chimes and stays far below them.
    Phase saw, sine, rotor;
    Svf filter, hissFilter;
    Random random(0xe4d);
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = seconds(i);
        const double f = spin(t);
        double y = 0.6 * saw.saw(f) + 0.5 * sine.sine(f);
        y = filter.low(y, std::min(4.0 * f + 100.0, 3000.0), 1.2);
        y *= 1.0 - 0.3 * (0.5 + 0.5 * std::sin(kTwoPi * rotor.step(f / 14.0)));
        const double hiss = hissFilter.band(random.white(), std::min(6.0 * f, 4000.0), 1.2) * 0.3 * std::exp(-t / 0.35);
        const double level = rise(t, 0.02, 0.09) * std::exp(-t / 0.9);
        mix[i] += 0.15 * (y + hiss) * level;
    }

    emitEffect(context, "ENDSND", {std::move(mix)},
               {.roomSize = 0.55, .roomDamping = 0.5, .wet = 0.25, .fadeOut = 0.3, .peak = 0.85});
}

}  // namespace
MEDIAGEN_PRODUCER(soundEnd);
}  // namespace mediagen::sounds
