#pragma once
// Services for headless tests: a clock moved by hand, and a record of every sound, web address
// and end of the program the game asked for.
#include <string>
#include <vector>

#include "media/catalogue.h"
#include "toolkit/services.h"

class RecordingServices : public ui::Services {
public:
    std::uint64_t ticksMs() override { return now; }
    std::uint64_t timeOfDay() override { return timeOfDayReading; }
    void stopSound() override {
        ++stops;
        playing = {};
    }
    void playWave(std::span<const std::uint8_t> wave) override {
        playing = wave;
        played.push_back(nameOf(wave));
    }
    void openUrl(const std::string& address) override { opened.push_back(address); }
    void yield() override {
        ++yields;
        if (onYield) onYield();
    }
    void keepSoundPlaying() override { ++soundTurns; }
    void endProgram() override { ++ends; }

    // The resource whose bytes a wave holds, or "?" when it matches none.
    static std::string nameOf(std::span<const std::uint8_t> wave);

    std::uint64_t now = 0;
    std::uint64_t timeOfDayReading = 12345;  // a clock that never moves, unless a test moves it
    std::vector<std::string> played;
    std::span<const std::uint8_t> playing;
    int stops = 0;
    std::vector<std::string> opened;
    int yields = 0;
    int soundTurns = 0;
    int ends = 0;
    std::function<void()> onYield;
};
