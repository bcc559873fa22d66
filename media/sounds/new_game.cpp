// A new game: a short rising fanfare of bells across the stereo field, G, C, E and a held G with
// a soft brass-like chord swelling under the last bell; every note has died away before the end.
#include "media/sounds/synth.h"

namespace mediagen::sounds {
namespace {

void soundNewGame(Context& context) {
    const std::size_t frames = framesOf("NEWGAMESND");
    std::vector<Channel> channels(2, Channel(frames, 0.0));

    struct Note {
        double at, hz, pan, tau;
    };
    const Note notes[] = {
        {0.0, 783.99, -0.6, 0.16}, {0.095, 1046.5, -0.2, 0.16}, {0.19, 1318.5, 0.2, 0.18}, {0.31, 1567.98, 0.55, 0.2}};
    for (const auto& note : notes) {
        Phase carrier, modulator, partial;
        Channel bell(frames - frameAt(note.at));
        for (std::size_t i = 0; i < bell.size(); ++i) {
            const double t = seconds(i);
            const double index = 2.2 * std::exp(-t / 0.06);
            const double m = std::sin(kTwoPi * modulator.step(note.hz * 2.0));
            bell[i] = (std::sin(kTwoPi * carrier.step(note.hz) + index * m) +
                       0.25 * partial.sine(note.hz * 2.76) * std::exp(-t / 0.07)) *
                      strike(t, 0.0, 0.003, note.tau);
        }
        // Equal-power panning.
        const double angle = (note.pan + 1.0) * kPi / 4.0;
        mixIn(channels[0], bell, 0.3 * std::cos(angle), frameAt(note.at));
        mixIn(channels[1], bell, 0.3 * std::sin(angle), frameAt(note.at));
    }

    // The chord under the last bell: C, E and G on filtered saws, one voice leaning to each side.
    const double chord[] = {523.25, 659.26, 783.99, 261.63};
    const double pans[] = {-0.5, 0.5, 0.0, 0.0};
    for (int v = 0; v < 4; ++v) {
        Phase a, b(0.5);
        Svf filter;
        Channel voice(frames, 0.0);
        for (std::size_t i = 0; i < frames; ++i) {
            const double t = seconds(i);
            const double y = 0.5 * (a.saw(chord[v]) + b.saw(chord[v] * 1.004));
            voice[i] =
                filter.low(y, 600.0 + 1800.0 * rise(t, 0.3, 0.25), 0.9) * rise(t, 0.3, 0.2) * fall(t, 0.55, 0.3);
        }
        const double angle = (pans[v] + 1.0) * kPi / 4.0;
        mixIn(channels[0], voice, 0.09 * std::cos(angle));
        mixIn(channels[1], voice, 0.09 * std::sin(angle));
    }

    emitEffect(context, "NEWGAMESND", std::move(channels),
               {.roomSize = 0.35, .roomDamping = 0.4, .wet = 0.35, .fadeOut = 0.04, .peak = 0.85});
}

}  // namespace
MEDIAGEN_PRODUCER(soundNewGame);
}  // namespace mediagen::sounds
