// Click to sound: from the moment an event is queued to the moment the first frame of the sound
// it starts leaves the mixer, through the real sound device on SDL's disk driver (which runs in
// real time and writes to /dev/null), for several buffer sizes; the 1024-frame buffer of the old
// mixer is the yardstick. Each size is tried with the device asleep (nothing played before) and
// awake (the click cuts a sound that plays), at random moments within a buffer. It also counts
// waits between two buffers longer than two buffers: on a double-buffered device, an underrun.
// Usage: bench/sound_latency [TRIALS]   (pin it to 2 cores with taskset -c 0,1 to check underruns)
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "media/catalogue.h"
#include "toolkit/sdl/sound_device.h"

namespace {

struct Figures {
    double medianMs, worstMs;
    int underruns;
};

double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[std::size_t(p * double(v.size() - 1))];
}

Figures measure(int bufferFrames, bool awake, int trials, std::mt19937& random) {
    sound::SoundDevice device;
    if (!device.open(bufferFrames)) {
        std::fprintf(stderr, "sound_latency: cannot open the disk audio device: %s\n", SDL_GetError());
        std::exit(1);
    }
    const auto shot = media::resource("MISSSND"), drone = media::resource("BACKGROUNDSND");
    const double perMs = double(SDL_GetPerformanceFrequency()) / 1000.0;
    const double bufferMs = bufferFrames * 1000.0 / sound::kRate;
    std::vector<double> latencies;
    int underruns = 0;
    std::uniform_real_distribution<double> phase(0.0, 1.0);
    for (int i = 0; i < trials; ++i) {
        if (awake) device.play(drone);
        SDL_Delay(Uint32(3 * bufferMs));                  // playing for a while, or asleep with SDL's thread parked
        SDL_Delay(Uint32(phase(random) * bufferMs) + 1);  // a click at any moment within a buffer
        device.readings().longestGap = 0;
        const std::uint64_t before = device.readings().lastStart;
        SDL_Event click{};
        click.type = SDL_USEREVENT;
        const std::uint64_t clicked = SDL_GetPerformanceCounter();
        SDL_PushEvent(&click);
        SDL_Event event;
        while (SDL_WaitEvent(&event) && event.type != SDL_USEREVENT) {
        }
        device.play(shot);
        while (device.readings().lastStart == before) SDL_Delay(0);
        latencies.push_back(double(device.readings().lastStart - clicked) / perMs);
        SDL_Delay(Uint32(4 * bufferMs));
        if (double(device.readings().longestGap) / perMs > 2 * bufferMs) ++underruns;
        device.stop();
        while (!device.quiet()) SDL_Delay(1);
        device.sleepWhenQuiet();
    }
    device.close();
    return {percentile(latencies, 0.5), percentile(latencies, 1.0), underruns};
}

}  // namespace

int main(int argc, char** argv) {
    const int trials = argc > 1 ? std::max(1, std::atoi(argv[1])) : 40;
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    if (SDL_Init(SDL_INIT_EVENTS) != 0) return 1;
    std::mt19937 random(7);
    std::printf(
        "command: bench/sound_latency %d  (SDL disk driver; click event queued -> first frame leaves the mixer)\n",
        trials);
    const Figures yardstick = measure(1024, true, trials, random);
    for (int frames : {1024, 512, 256, 128, 64}) {
        for (bool awake : {false, true}) {
            const Figures f = frames == 1024 && awake ? yardstick : measure(frames, awake, trials, random);
            std::printf(
                "%4d frames (%5.1f ms), device %-6s: median %5.2f ms (%.2fx the awake 1024-frame median), "
                "worst %5.2f ms (goal <= 15 ms), underruns %d of %d\n",
                frames, frames * 1000.0 / sound::kRate, awake ? "awake" : "asleep", f.medianMs,
                f.medianMs / yardstick.medianMs, f.worstMs, f.underruns, trials);
        }
    }
    return 0;
}
