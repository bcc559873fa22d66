#pragma once
// How many physical pixels the window gives each of its pixels: chosen once at start-up from the
// command line, the environment and what the desktop says, in that order, and cut down until the
// window fits the screen. A pure function of what it is given, so every case can be tested.
#include <optional>
#include <string>
#include <vector>

namespace ui {

// The scales the art is drawn at.
constexpr int MinScale = 1;
constexpr int MaxScale = 3;

// What the player asked for, as typed: the value of --scale and of NEBULARK_SCALE.
struct ScaleRequest {
    std::optional<std::string> option{};
    std::optional<std::string> environment{};
};

// What the desktop says about its density, each absent when it says nothing, as read.
struct DesktopDensity {
    // Pixels per unit of the window's size on the output it is on, as a compositor that scales
    // windows itself (Wayland) tells it, or a browser its page's (the device pixel ratio): it alone
    // says what the window will be shown at there.
    std::optional<double> compositorScale{};
    std::optional<std::string> xftDpi{};         // the X resource Xft.dpi: 96 per scale step
    std::optional<std::string> gdkScale{};       // GDK_SCALE: a whole factor
    std::optional<std::string> qtScaleFactor{};  // QT_SCALE_FACTOR: a factor, maybe fractional
    std::optional<double> windowsDpi{};          // the monitor's DPI for a DPI-aware program on Windows
    std::optional<double> displayDpi{};          // SDL's estimate from the screen's size
};

// The screen's usable area in physical pixels; 0 when unknown, which limits nothing.
struct ScreenArea {
    int width = 0, height = 0;
};

struct ScaleChoice {
    int scale = 1;
    bool asked = false;  // by the option or the environment, not taken from the desktop
    // One line each for stderr: a value that is not a scale, or a scale cut down to fit.
    std::vector<std::string> messages;
};

// The first of the option, the environment and the desktop that gives a scale wins; a bad value
// of the first two is reported and passed over. Desktop factors round to the nearest of 1, 2, 3.
// Whatever wins drops to the next smaller scale while a window of the logical size times the
// scale would not fit the usable area.
ScaleChoice chooseScale(const ScaleRequest& request, const DesktopDensity& desktop, ScreenArea usable, int logicalWidth,
                        int logicalHeight);

}  // namespace ui
