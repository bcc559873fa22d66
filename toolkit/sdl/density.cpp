#include "toolkit/sdl/density.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <string>

#ifdef NEBULARK_HAVE_X11
#include "toolkit/sdl/x11/x11.h"
#endif
#ifdef __EMSCRIPTEN__
#include "toolkit/sdl/web/page.h"
#endif

namespace sdl {
namespace {

std::optional<std::string> variable(const char* name) {
    const char* value = SDL_getenv(name);
    if (!value || !*value) return std::nullopt;
    return std::string(value);
}

}  // namespace

ui::ScaleChoice chooseWindowScale(const ui::ScaleRequest& request, int logicalWidth, int logicalHeight,
                                  std::optional<double> compositorScale) {
    ui::DesktopDensity desktop;
#ifdef __EMSCRIPTEN__
    // SDL does not know a page's pixel ratio; with it, the screen's size does not limit the scale.
    if (!compositorScale) compositorScale = pagePixelRatio();
#endif
    desktop.compositorScale = compositorScale;
    desktop.gdkScale = variable("GDK_SCALE");
    desktop.qtScaleFactor = variable("QT_SCALE_FACTOR");
    const char* driver = SDL_GetCurrentVideoDriver();
#ifdef NEBULARK_HAVE_X11
    if (driver && std::strcmp(driver, "x11") == 0) desktop.xftDpi = x11::readXftDpi();
#endif
    float dpi = 0;
    if (SDL_GetDisplayDPI(0, nullptr, &dpi, nullptr) == 0 && dpi > 0) {
        // A program that declared itself aware of each monitor's DPI (before SDL started) gets the
        // scale the user set for the monitor; elsewhere it is a guess from the screen's size.
        if (driver && std::strcmp(driver, "windows") == 0)
            desktop.windowsDpi = dpi;
        else
            desktop.displayDpi = dpi;
    }
    ui::ScreenArea usable;
    SDL_Rect bounds;
    if (!compositorScale && SDL_GetDisplayUsableBounds(0, &bounds) == 0) usable = {bounds.w, bounds.h};
    const ui::ScaleChoice choice = ui::chooseScale(request, desktop, usable, logicalWidth, logicalHeight);
    for (const std::string& line : choice.messages) std::fprintf(stderr, "%s\n", line.c_str());
    return choice;
}

}  // namespace sdl
