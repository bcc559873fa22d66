#pragma once
// The settings the program makes for its whole process, all of them here, each only where it
// applies. Made first thing in main, before the App starts SDL.
#include <optional>
#include <string>

namespace sdl {

class ProcessSettings {
public:
    ProcessSettings();
    // Puts back what only SDL's start needed, so that the programs the game starts (the desktop's
    // opener and the browser it starts) see the user's own settings.
    void videoStarted();
    ~ProcessSettings() { videoStarted(); }
    ProcessSettings(const ProcessSettings&) = delete;
    ProcessSettings& operator=(const ProcessSettings&) = delete;

private:
    bool composeFileSet_ = false;
    std::optional<std::string> composeFile_;  // the user's own XCOMPOSEFILE
};

}  // namespace sdl
