// A shot at a cell already fired at: a low, rounded "uh-uh". Two soft pulse-wave bloops, the
// second a minor third below the first, each sagging in pitch as its filter closes.
#include "media/sounds/synth.h"

namespace mediagen::sounds {
namespace {

void bloop(Channel& mix, double at, double length, double pitch) {
    Phase tone, sub, buzz;
    Svf filter;
    for (std::size_t i = frameAt(at); i < mix.size(); ++i) {
        const double t = seconds(i) - at;
        if (t > length) break;
        const double x = t / length;
        const double f = pitch * (1.0 - 0.07 * x);
        double y = 0.7 * tone.pulse(f, 0.38) + 0.6 * sub.sine(f * 0.5);
        y = filter.low(y, 1500.0 * std::pow(0.33, x), 2.2);
        // A slight flutter makes it a buzz rather than a pure beep, without any edge.
        y *= 1.0 - 0.16 * (0.5 + 0.5 * std::sin(kTwoPi * buzz.step(28.0)));
        mix[i] += y * rise(t, 0.0, 0.008) * fall(t, length - 0.045, 0.045);
    }
}

void soundBadGuess(Context& context) {
    const std::size_t frames = framesOf("BADGUESSSND");
    Channel mix(frames, 0.0);
    bloop(mix, 0.005, 0.19, 196.0);
    bloop(mix, 0.25, 0.23, 164.8);
    emitEffect(context, "BADGUESSSND", {std::move(mix)},
               {.roomSize = 0.5, .roomDamping = 0.6, .wet = 0.18, .fadeOut = 0.07, .peak = 0.45});
}

}  // namespace
MEDIAGEN_PRODUCER(soundBadGuess);
}  // namespace mediagen::sounds
