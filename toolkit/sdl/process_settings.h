#pragma once
// The settings the program makes for its whole process, all of them here, each only where it
// applies. Made first thing in main, before the App starts SDL.
#include <optional>
#include <string>

namespace sdl {

class ProcessSettings {
public:
    // appId: the name the desktop knows the game by, which the window takes as its class.
    explicit ProcessSettings(const char* appId);
    // Puts back what only SDL's start needed, so that the programs the game starts (the desktop's
    // opener and the browser it starts) see the user's own settings.
    void videoStarted();
    ~ProcessSettings() { videoStarted(); }
    ProcessSettings(const ProcessSettings&) = delete;
    ProcessSettings& operator=(const ProcessSettings&) = delete;

private:
    // What was set here, to be put back (none of it where there is neither X11 nor Wayland).
    [[maybe_unused]] bool composeFileSet_ = false;
    std::optional<std::string> composeFile_;  // the user's own XCOMPOSEFILE
    [[maybe_unused]] bool x11ClassSet_ = false, waylandClassSet_ = false;
};

}  // namespace sdl
