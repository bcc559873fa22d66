#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "game/frmMain.h"
#include "toolkit/sdl/app.h"
#include "toolkit/sdl/process.h"
#include "toolkit/sdl/process_settings.h"
#include "toolkit/sdl/running_mark.h"

namespace {

constexpr const char* Usage = "usage: nebulark [--scale 1|2|3] [--version] [--help]\n";

// The desktop matches the window to its menu entry by the window's class (X11) and app id
// (Wayland). SDL takes them only from these variables, read at SDL_Init, not from hints. A value
// the user has set is kept: it is the user's own way to group or tell apart the game's windows.
void nameTheWindowForTheDesktop() {
#ifndef _WIN32
    setenv("SDL_VIDEO_X11_WMCLASS", NEBULARK_APP_ID, 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", NEBULARK_APP_ID, 0);
#endif
}

}  // namespace

int main(int argc, char** argv) {
    sdl::beginProcess();
    sdl::ProcessSettings settings;
    ui::ScaleRequest scale;
    if (const char* value = std::getenv("NEBULARK_SCALE")) scale.environment = value;
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        if (std::strcmp(argument, "--help") == 0 || std::strcmp(argument, "-h") == 0) {
            std::fputs(Usage, stdout);
            return 0;
        }
        if (std::strcmp(argument, "--version") == 0) {
            std::puts("nebulark " NEBULARK_VERSION);
            return 0;
        }
        if (std::strncmp(argument, "--scale=", 8) == 0)
            scale.option = argument + 8;
        else if (std::strcmp(argument, "--scale") == 0 && i + 1 < argc)
            scale.option = argv[++i];
        else {
            const bool noValue = std::strcmp(argument, "--scale") == 0;
            std::fprintf(stderr, "nebulark: %s %s\n%s", noValue ? "no value after" : "unknown option", argument, Usage);
            return 2;
        }
    }
    nameTheWindowForTheDesktop();
    sdl::holdRunningMark(NEBULARK_APP_ID);
    sdl::App app(frmMain::ClientWidth, frmMain::ClientHeight, scale);
    settings.videoStarted();
    frmMain window(app);
#ifdef NEBULARK_FIRST_FRAME_ONLY
    // The start-up benchmark shows which presenter and wait run, so that a fast path gone inert is seen.
    std::printf("presenter %s, wait %s\n", app.presenter().name(), app.eventWait().name());
    return app.run(window, true);
#else
    return app.run(window);
#endif
}
