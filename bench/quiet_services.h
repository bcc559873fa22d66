#pragma once
// Services that cost nothing, so that a benchmark's figure is the game's own: the wave is still
// copied into soundBuffer as the real program does, only the sound device is left out.
#include <benchmark/benchmark.h>

#include "toolkit/services.h"

class QuietServices : public ui::Services {
public:
    std::uint64_t ticksMs() override { return 0; }
    std::uint64_t timeOfDay() override { return ++clock_; }
    void stopSound() override {}
    void playWave(std::span<const std::uint8_t> wave) override { benchmark::DoNotOptimize(wave.data()); }
    void openUrl(const std::string&) override {}
    void yield() override {}
    void endProgram() override {}

private:
    std::uint64_t clock_ = 0;
};
