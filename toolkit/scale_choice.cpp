/*
 * Turns typed requests and desktop density readings into one whole scale from 1 to 3. Typed values
 * must match a scale exactly, while desktop values are parsed as positive factors or DPI and
 * rounded. Both paths end in the same fitting loop, which can only lower the result. Nothing is
 * printed or stored here: complaints travel back in the returned messages.
 */
#include "toolkit/scale_choice.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace ui {
namespace {

constexpr double DpiPerScale = 96.0;

// A whole scale the art is drawn at, written exactly: "2", not "2.0" or " 2".
std::optional<int> exactScale(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses trailing characters such as "2x", which from_chars would otherwise
    // read as 2; empty or overflowing text sets the error.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (value < MinScale || value > MaxScale) return std::nullopt;
    return value;
}

// A positive factor as a desktop writes it ("2", "1.5"), or nothing.
std::optional<double> factor(const std::optional<std::string>& text) {
    if (!text || text->empty()) return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(text->c_str(), &end);
    // strtod also accepts "inf" and "nan", which must not reach the rounding.
    if (end != text->c_str() + text->size() || !std::isfinite(value) || value <= 0) return std::nullopt;
    return value;
}

int nearestScale(double factor) {
    // Half a scale up, then down to a whole one: 1.5 (144 dpi) goes up. Clamped first, the value is
    // positive, and the conversion's cut towards zero is its floor.
    return int(std::clamp(factor + 0.5, double(MinScale), double(MaxScale)));
}

// An unusable reading falls through to the next source. An Xft.dpi of "144" gives 1.5, hence scale
// 2; "120" gives 1.25, hence 1.
std::optional<int> desktopScale(const DesktopDensity& desktop) {
    if (desktop.compositorScale && std::isfinite(*desktop.compositorScale) && *desktop.compositorScale > 0)
        return nearestScale(*desktop.compositorScale);
    if (const auto dpi = factor(desktop.xftDpi)) return nearestScale(*dpi / DpiPerScale);
    if (const auto gdk = factor(desktop.gdkScale)) return nearestScale(*gdk);
    if (const auto qt = factor(desktop.qtScaleFactor)) return nearestScale(*qt);
    for (const auto& dpi : {desktop.windowsDpi, desktop.displayDpi})
        if (dpi && std::isfinite(*dpi) && *dpi > 0) return nearestScale(*dpi / DpiPerScale);
    return std::nullopt;
}

std::string notAScale(const std::string& given) {
    return "nebulark: " + given + " is not a scale; use 1, 2 or 3 (starting at the desktop's scale)";
}

}  // namespace

ScaleChoice chooseScale(const ScaleRequest& request, const DesktopDensity& desktop, ScreenArea usable, int logicalWidth,
                        int logicalHeight) {
    ScaleChoice choice;
    std::optional<int> wanted;
    if (request.option) {
        wanted = exactScale(*request.option);
        if (!wanted) choice.messages.push_back(notAScale("--scale " + *request.option));
    }
    if (!wanted && request.environment) {
        wanted = exactScale(*request.environment);
        if (!wanted) choice.messages.push_back(notAScale("NEBULARK_SCALE=" + *request.environment));
    }
    // Taken before the desktop fills the gap, since afterwards the two origins look alike.
    const bool asked = wanted.has_value();
    if (!wanted) wanted = desktopScale(desktop);
    int scale = wanted.value_or(MinScale);

    auto fits = [&](int s) {
        return (usable.width <= 0 || logicalWidth * s <= usable.width) &&
               (usable.height <= 0 || logicalHeight * s <= usable.height);
    };
    // With a logical width of 800, a usable width of 1920 and no known height, 3 needs 2400 and
    // drops to 2, which needs 1600. MinScale is kept even if it does not fit.
    const int first = scale;
    while (scale > MinScale && !fits(scale)) --scale;
    // A scale from the desktop shrinks without a message.
    if (asked && scale != first)
        choice.messages.push_back("nebulark: at scale " + std::to_string(first) + " the window (" +
                                  std::to_string(logicalWidth * first) + " x " + std::to_string(logicalHeight * first) +
                                  ") would not fit the screen (" + std::to_string(usable.width) + " x " +
                                  std::to_string(usable.height) + "); using scale " + std::to_string(scale));
    choice.scale = scale;
    choice.asked = asked;
    return choice;
}

}  // namespace ui
