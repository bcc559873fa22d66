#pragma once
// Everything the game needs from outside itself: the clocks, sound output, the desktop's web
// opener, handling pending events and ending the program. The SDL back end provides the real
// ones; tests use a recording one with a clock they move by hand.
#include <cstdint>
#include <span>
#include <string>

namespace ui {

class Services {
public:
    virtual ~Services() = default;

    // Milliseconds on a monotonic clock; timers are scheduled on it.
    virtual std::uint64_t ticksMs() = 0;
    // A reading of the time of day with the finest resolution the platform has; the random
    // generator folds it into its state before every draw.
    virtual std::uint64_t timeOfDay() = 0;

    // Stops the sound playing now, if any; afterwards its bytes may be released.
    virtual void stopSound() = 0;
    // Starts playing a complete RIFF WAVE image in the background and returns at once. The bytes
    // must stay alive and unchanged until stopSound() is called or the program ends.
    virtual void playWave(std::span<const std::uint8_t> wave) = 0;

    // Asks the desktop to open a web address in its browser; returns at once, outcome unknown.
    virtual void openUrl(const std::string& address) = 0;

    // Handles every event that is waiting, then returns.
    virtual void yield() = 0;
    // Called between the slices of a pause that holds the program still, so that a sound goes on
    // where it plays only while the program lets the platform run (a browser page). Handles no
    // event; elsewhere it does nothing.
    virtual void keepSoundPlaying() {}
    // Ends the program: no further event is handled and any sound stops.
    virtual void endProgram() = 0;
};

}  // namespace ui
