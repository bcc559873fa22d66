#include "toolkit/sdl/process_settings.h"

#include <cstdlib>

namespace sdl {

namespace {
constexpr const char* kComposeFile = "XCOMPOSEFILE";
}  // namespace

ProcessSettings::ProcessSettings() {
#if defined(__unix__) && !defined(__APPLE__)
    // X11 only: libX11 reads the locale's compose table (16 ms) when SDL opens its input method, and
    // the game reads no typed text; where a Wayland compositor may be used, xkbcommon would complain.
    const bool x11Only = std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("WAYLAND_SOCKET");
    if (!x11Only) return;
    if (const char* own = std::getenv(kComposeFile)) composeFile_ = own;
    composeFileSet_ = setenv(kComposeFile, "/dev/null", 1) == 0;
#endif
}

void ProcessSettings::videoStarted() {
#if defined(__unix__) && !defined(__APPLE__)
    if (!composeFileSet_) return;
    composeFileSet_ = false;
    if (composeFile_)
        setenv(kComposeFile, composeFile_->c_str(), 1);
    else
        unsetenv(kComposeFile);
#endif
}

}  // namespace sdl
