#include "toolkit/sdl/density.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>

namespace sdl {
namespace {

std::optional<std::string> variable(const char* name) {
    const char* value = SDL_getenv(name);
    if (!value || !*value) return std::nullopt;
    return std::string(value);
}

// What the toolkits' variables say.
ui::DesktopDensity readToolkitVariables() {
    ui::DesktopDensity desktop;
    desktop.gdkScale = variable("GDK_SCALE");
    desktop.qtScaleFactor = variable("QT_SCALE_FACTOR");
    return desktop;
}

}  // namespace

ui::DesktopDensity readDesktopDensity() {
    ui::DesktopDensity desktop = readToolkitVariables();
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool x11 = driver && std::strcmp(driver, "x11") == 0;
    const bool windows = driver && std::strcmp(driver, "windows") == 0;
    if (x11) desktop.xftDpi = readX11Screen().xftDpi;
    float dpi = 0;
    if (SDL_GetDisplayDPI(0, nullptr, &dpi, nullptr) == 0 && dpi > 0) {
        // A program that declared itself aware of each monitor's DPI (before SDL started) gets the
        // scale the user set for the monitor; elsewhere it is a guess from the screen's size.
        if (windows)
            desktop.windowsDpi = dpi;
        else
            desktop.displayDpi = dpi;
    }
    return desktop;
}

int chooseWindowScale(const ui::ScaleRequest& request, int logicalWidth, int logicalHeight) {
    ui::ScreenArea usable;
    SDL_Rect bounds;
    if (SDL_GetDisplayUsableBounds(0, &bounds) == 0) usable = {bounds.w, bounds.h};
    const ui::ScaleChoice choice = ui::chooseScale(request, readDesktopDensity(), usable, logicalWidth, logicalHeight);
    for (const std::string& line : choice.messages) std::fprintf(stderr, "%s\n", line.c_str());
    return choice.scale;
}

std::function<int()> scaleGuessBeforeVideo(const ui::ScaleRequest& request, int logicalWidth, int logicalHeight) {
    return [request, desktop = readToolkitVariables(), logicalWidth, logicalHeight]() mutable {
        const X11Screen& screen = readX11Screen();
        desktop.xftDpi = screen.xftDpi;
        // Any message is left to the choice made once SDL has started.
        return ui::chooseScale(request, desktop, screen.size, logicalWidth, logicalHeight).scale;
    };
}

}  // namespace sdl
