#include "toolkit/sdl/process_settings.h"

#include <cstdlib>
#include <utility>

namespace sdl {

// X11 and Wayland only: a page (where emcc defines __unix__ too), Windows and macOS have neither.
#if defined(__unix__) && !defined(__APPLE__) && !defined(__EMSCRIPTEN__)

namespace {
constexpr const char* kComposeFile = "XCOMPOSEFILE";
constexpr const char* kX11Class = "SDL_VIDEO_X11_WMCLASS";
constexpr const char* kWaylandClass = "SDL_VIDEO_WAYLAND_WMCLASS";

// Sets the variable where the user has not; true when it was set here.
bool setUnlessSet(const char* name, const char* value) { return !std::getenv(name) && setenv(name, value, 0) == 0; }
}  // namespace

ProcessSettings::ProcessSettings(const char* appId) {
    // The desktop ties the window to its menu entry by the window's class (X11) or app id (Wayland),
    // which SDL takes only from these, read as its video starts; a class the user set is kept.
    x11ClassSet_ = setUnlessSet(kX11Class, appId);
    waylandClassSet_ = setUnlessSet(kWaylandClass, appId);
    // libX11 reads the locale's compose table (16 ms) when SDL opens its input method, and the game
    // reads no typed text; where a Wayland compositor may be used, xkbcommon would complain.
    const bool x11Only = std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("WAYLAND_SOCKET");
    if (!x11Only) return;
    if (const char* own = std::getenv(kComposeFile)) composeFile_ = own;
    composeFileSet_ = setenv(kComposeFile, "/dev/null", 1) == 0;
}

void ProcessSettings::videoStarted() {
    if (std::exchange(x11ClassSet_, false)) unsetenv(kX11Class);
    if (std::exchange(waylandClassSet_, false)) unsetenv(kWaylandClass);
    if (!std::exchange(composeFileSet_, false)) return;
    if (composeFile_)
        setenv(kComposeFile, composeFile_->c_str(), 1);
    else
        unsetenv(kComposeFile);
}

#else

ProcessSettings::ProcessSettings(const char*) {}
void ProcessSettings::videoStarted() {}

#endif

}  // namespace sdl
