// Leaving the game: the ship powering down. A turbine whine spins down from 800 Hz to a low
// growl, its rotor wobble slowing as it goes, with the hiss of the intakes falling after it.
#include "media/sounds/synth.h"

namespace mediagen::sounds {
namespace {

double spin(double t) { return 38.0 + 770.0 * std::exp(-t / 0.5); }

void soundEnd(Context& context) {
    const std::size_t frames = framesOf("ENDSND");
    Channel mix(frames, 0.0);

    Phase saw, sine, whistle, rotor;
    Svf filter, hissFilter;
    Random random(0xe4d);
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = seconds(i);
        const double f = spin(t);
        double y = 0.6 * saw.saw(f) + 0.5 * sine.sine(f) + 0.18 * whistle.sine(f * 3.01);
        y = filter.low(y, std::min(6.0 * f + 120.0, 5000.0), 1.6);
        // The rotor wobble runs at a fixed fraction of the spin, so it slows as the pitch falls.
        y *= 1.0 - 0.32 * (0.5 + 0.5 * std::sin(kTwoPi * rotor.step(f / 14.0)));
        const double hiss = hissFilter.band(random.white(), std::min(7.0 * f, 5500.0), 1.5) * 0.35;
        const double level = rise(t, 0.0, 0.012) * (0.35 + 0.65 * std::exp(-t / 0.7)) * fall(t, 1.45, 0.5);
        mix[i] += (y + hiss * std::exp(-t / 0.4)) * level;
    }

    emitEffect(context, "ENDSND", {std::move(mix)},
               {.roomSize = 0.7, .roomDamping = 0.45, .wet = 0.4, .fadeOut = 0.06, .peak = 0.85});
}

}  // namespace
MEDIAGEN_PRODUCER(soundEnd);
}  // namespace mediagen::sounds
