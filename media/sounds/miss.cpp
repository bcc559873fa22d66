// A shot into open water: the round rushes past and fades out into empty space. A band of noise
// sweeps down from a hiss to a hollow rush while a soft, falling "plop" marks where it vanished.
#include "media/sounds/synth.h"

namespace mediagen::sounds {
namespace {

void soundMiss(Context& context) {
    const std::size_t frames = framesOf("MISSSND");
    Channel mix(frames, 0.0);

    Random random(0x3155);
    Svf band, body, soften, snap;
    Phase plop;
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = seconds(i);
        // The whoosh is there at once, with the snap of the round going by, holds for 70 ms and
        // sinks in pitch as it goes.
        const double centre = glide(t, 0.0, 0.45, 2600.0, 320.0);
        const double n = random.white();
        const double whoosh = band.band(n, centre, 1.3) + 0.35 * body.low(n, centre * 0.6, 0.8);
        const double swell =
            rise(t, 0.0, 0.003) * (1.0 - 0.35 * rise(t, 0.003, 0.04)) * (t < 0.07 ? 1.0 : std::exp(-(t - 0.07) / 0.13));
        mix[i] += 0.9 * soften.low(whoosh, 3200.0) * swell;
        mix[i] += 1.2 * snap.band(n, 2800.0, 0.9) * strike(t, 0.0, 0.0015, 0.007);
        // The plop: a sine that falls from 520 Hz to 130 Hz in 90 ms.
        const double f = glide(t, 0.085, 0.09, 520.0, 130.0);
        mix[i] += 0.22 * plop.sine(f) * strike(t, 0.085, 0.004, 0.075);
    }

    emitEffect(context, "MISSSND", {std::move(mix)},
               {.roomSize = 0.75, .roomDamping = 0.5, .wet = 0.5, .fadeOut = 0.12, .peak = 0.72});
}

}  // namespace
MEDIAGEN_PRODUCER(soundMiss);
}  // namespace mediagen::sounds
