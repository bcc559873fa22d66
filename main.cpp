/*
 * Starts the program: it reads the command line, builds the application and its main window, and
 * returns the result of the event loop as the exit status. Help, version and bad arguments return
 * before the application is built. The scale from the environment and the one from the command
 * line are passed on separately.
 */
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

}  // namespace

int main(int argc, char** argv) {
    sdl::beginProcess();
    sdl::ProcessSettings settings(NEBULARK_APP_ID);
    ui::ScaleRequest scale;
    if (const char* value = std::getenv("NEBULARK_SCALE")) scale.environment = value;
    // Arguments are taken left to right and the first that ends the run wins; a repeated scale
    // option replaces the earlier one.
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
            // A bare --scale gets here only as the last argument, with no value following it.
            const bool noValue = std::strcmp(argument, "--scale") == 0;
            std::fprintf(stderr, "nebulark: %s %s\n%s", noValue ? "no value after" : "unknown option", argument, Usage);
            return 2;
        }
    }
    sdl::holdRunningMark(NEBULARK_APP_ID);
    sdl::App app(frmMain::ClientWidth, frmMain::ClientHeight, scale);
    settings.videoStarted();
    // Declared after app, so it is destroyed first: its destructor stops the sound while app still
    // exists.
    frmMain window(app);
#if defined(NEBULARK_FIRST_FRAME_ONLY) || defined(__EMSCRIPTEN__)
    // The start-up benchmark shows which presenter and wait run, so that a fast path gone inert is
    // seen; the page says it on its console, for the browser test and benchmark.
    std::printf("presenter %s, wait %s\n", app.presenter().name(), app.eventWait().name());
#endif
#ifdef NEBULARK_FIRST_FRAME_ONLY
    return app.run(window, true);
#else
    return app.run(window);
#endif
}
