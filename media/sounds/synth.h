#pragma once
// Small building blocks for the game's sound effects: seeded noise, oscillators, filters,
// envelopes, a room, and the finishing steps every one-shot effect goes through. Everything is plain
// arithmetic on doubles, so a wave comes out byte for byte the same on every run.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string_view>
#include <vector>

#include "media/gen/random.h"
#include "media/sounds/wave_file.h"

namespace mediagen::sounds {

constexpr double kRate = 22050.0;
constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

inline double seconds(std::size_t frame) { return double(frame) / kRate; }
inline std::size_t frameAt(double t) { return std::size_t(std::max(0.0, std::round(t * kRate))); }

// ---- Envelopes, all functions of time in seconds ----

// 0 before `start`, rising along a half cosine to 1 at `start + length`; no corner to click on.
inline double rise(double t, double start, double length) {
    if (t <= start) return 0.0;
    if (t >= start + length) return 1.0;
    return 0.5 - 0.5 * std::cos(kPi * (t - start) / length);
}
// 1 before `start`, falling along a half cosine to 0 at `start + length`.
inline double fall(double t, double start, double length) { return 1.0 - rise(t, start, length); }
// A strike: a short smooth attack, then an exponential decay with time constant `tau`.
inline double strike(double t, double start, double attack, double tau) {
    if (t <= start) return 0.0;
    return rise(t, start, attack) * std::exp(-(t - start) / tau);
}
// A sweep from `from` to `to` that is even on a log scale (even in pitch).
inline double glide(double t, double start, double length, double from, double to) {
    const double x = std::clamp((t - start) / length, 0.0, 1.0);
    return from * std::pow(to / from, x);
}

// ---- Oscillators ----

// Correction that takes the alias-making corner out of a saw or square step.
inline double polyBlep(double phase, double step) {
    if (phase < step) {
        const double x = phase / step;
        return x + x - x * x - 1.0;
    }
    if (phase > 1.0 - step) {
        const double x = (phase - 1.0) / step;
        return x * x + x + x + 1.0;
    }
    return 0.0;
}

// A phase that follows a changing frequency.
class Phase {
public:
    explicit Phase(double start = 0.0) : phase_(start) {}
    // Returns the phase in cycles [0, 1) for this sample, then advances by `hz`.
    double step(double hz) {
        const double now = phase_;
        step_ = std::clamp(hz / kRate, 1e-9, 0.5);
        phase_ += step_;
        phase_ -= std::floor(phase_);
        return now;
    }
    double sine(double hz) { return std::sin(kTwoPi * step(hz)); }
    double saw(double hz) {
        const double p = step(hz);
        return 2.0 * p - 1.0 - polyBlep(p, step_);
    }
    // A pulse wave high for `width` of each cycle.
    double pulse(double hz, double width) {
        const double p = step(hz);
        double q = p + 1.0 - width;
        q -= std::floor(q);
        return (p < width ? 1.0 : -1.0) + polyBlep(p, step_) - polyBlep(q, step_);
    }

private:
    double phase_;
    double step_ = 0.0;
};

// ---- Filters ----

// A state-variable filter (trapezoidal, stays stable while its cutoff moves every sample).
class Svf {
public:
    struct Out {
        double low, band, high;
    };
    Out step(double in, double cutoffHz, double q) {
        const double g = std::tan(kPi * std::clamp(cutoffHz, 5.0, 0.45 * kRate) / kRate);
        const double k = 1.0 / q;
        const double a1 = 1.0 / (1.0 + g * (g + k));
        const double a2 = g * a1;
        const double a3 = g * a2;
        const double v3 = in - s2_;
        const double v1 = a1 * s1_ + a2 * v3;
        const double v2 = s2_ + a2 * s1_ + a3 * v3;
        s1_ = 2.0 * v1 - s1_;
        s2_ = 2.0 * v2 - s2_;
        return {v2, v1, in - k * v1 - v2};
    }
    double low(double in, double hz, double q = 0.7071) { return step(in, hz, q).low; }
    double band(double in, double hz, double q) { return step(in, hz, q).band; }
    double high(double in, double hz, double q = 0.7071) { return step(in, hz, q).high; }

private:
    double s1_ = 0.0, s2_ = 0.0;
};

// A one-pole smoother.
class OnePole {
public:
    double low(double in, double hz) {
        const double a = 1.0 - std::exp(-kTwoPi * hz / kRate);
        y_ += a * (in - y_);
        return y_;
    }
    double high(double in, double hz) { return in - low(in, hz); }

private:
    double y_ = 0.0;
};

// Noise that wanders smoothly: white noise through two smoothers, scaled to about +-1.
class Wander {
public:
    Wander(std::uint64_t seed, double hz) : random_(seed), hz_(hz) {}
    double step() {
        const double gain = std::sqrt(kRate / (kPi * hz_)) * 1.2;
        return b_.low(a_.low(random_.white(), hz_), hz_) * gain;
    }

private:
    Random random_;
    double hz_;
    OnePole a_, b_;
};

// Rounds off the peaks of a signal: nearly unchanged while small, never past 1 / drive.
inline void softClip(Channel& signal, double drive) {
    for (double& x : signal) x = std::tanh(drive * x) / drive;
}

// ---- A room ----

// A small plate of parallel damped combs and serial all-passes: the space the effects ring out in.
// `spread` shifts the delays a little, so two rooms make a stereo pair.
class Room {
public:
    Room(double size, double damping, int spread = 0) {
        static constexpr int kCombs[] = {557, 593, 641, 677, 709, 743, 773, 809};  // primes: no shared modes
        static constexpr int kPasses[] = {277, 223, 173, 113};
        for (int length : kCombs) combs_.push_back({std::vector<double>(std::size_t(length + spread)), 0, 0.0});
        for (int length : kPasses) passes_.push_back({std::vector<double>(std::size_t(length + spread)), 0});
        feedback_ = 0.7 + 0.28 * size;
        damping_ = 0.4 * damping;
    }
    double step(double in) {
        double out = 0.0;
        for (auto& c : combs_) {
            const double y = c.line[c.at];
            c.store = y * (1.0 - damping_) + c.store * damping_;
            c.line[c.at] = in * 0.03 + c.store * feedback_;
            if (++c.at == c.line.size()) c.at = 0;
            out += y;
        }
        for (auto& p : passes_) {
            const double delayed = p.line[p.at];
            p.line[p.at] = out + delayed * 0.5;
            if (++p.at == p.line.size()) p.at = 0;
            out = delayed - out;
        }
        return out;
    }

private:
    struct Comb {
        std::vector<double> line;
        std::size_t at;
        double store;
    };
    struct Pass {
        std::vector<double> line;
        std::size_t at;
    };
    std::vector<Comb> combs_;
    std::vector<Pass> passes_;
    double feedback_, damping_;
};

// Adds the room's answer to a dry signal.
inline void addRoom(Channel& signal, Room room, double wet) {
    for (double& x : signal) x += wet * room.step(x);
}

// ---- Finishing ----

// Adds `part` into `mix` from frame `at` on, cut at the end of `mix`.
inline void mixIn(Channel& mix, const Channel& part, double gain = 1.0, std::size_t at = 0) {
    for (std::size_t i = 0; i < part.size() && at + i < mix.size(); ++i) mix[at + i] += gain * part[i];
}

inline double peakOf(const std::vector<Channel>& channels) {
    double peak = 0.0;
    for (const auto& channel : channels)
        for (double x : channel) peak = std::max(peak, std::abs(x));
    return peak;
}

// A one-shot effect's last steps: the DC taken out, a fade in over the first millisecond and a
// fade out to exact silence over `fadeOut` seconds, so it neither starts nor stops on a click;
// then every channel scaled together so the loudest sample sits at `peak` of full scale.
inline void finish(std::vector<Channel>& channels, double fadeOut, double peak) {
    for (auto& channel : channels) {
        OnePole dc;
        for (double& x : channel) x = dc.high(x, 12.0);
        const double length = seconds(channel.size() - 1);
        for (std::size_t i = 0; i < channel.size(); ++i) {
            const double t = seconds(i);
            channel[i] *= rise(t, 0.0, 0.001) * fall(t, length - fadeOut, fadeOut);
        }
    }
    const double scale = peak / std::max(peakOf(channels), 1e-9);
    for (auto& channel : channels)
        for (double& x : channel) x *= scale;
}

// How a one-shot effect ends: the room it rings out in and how much of the room is heard, then
// the fade-out and the peak that finish() gives it.
struct Ending {
    double roomSize, roomDamping, wet;
    double fadeOut;  // seconds
    double peak;     // of full scale
};

// A one-shot effect's last steps, from its dry channels to the context. A second channel rings in
// a room with slightly longer delays, so the two make a stereo pair.
inline void emitEffect(Context& context, std::string_view name, std::vector<Channel> channels, const Ending& ending) {
    constexpr int kStereoSpread = 11;
    for (std::size_t c = 0; c < channels.size(); ++c)
        addRoom(channels[c], Room(ending.roomSize, ending.roomDamping, int(c) * kStereoSpread), ending.wet);
    finish(channels, ending.fadeOut, ending.peak);
    emitWave(context, name, channels);
}

}  // namespace mediagen::sounds
