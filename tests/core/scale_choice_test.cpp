// The window's scale: the command line before the environment before the desktop, desktop
// factors rounded to a drawn scale, bad values reported and passed over, and never a window
// larger than the screen can show.
#include "toolkit/scale_choice.h"

#include <gtest/gtest.h>

namespace {

// The window's size at scale 1. Scale 2 therefore needs 1524 x 1170 and scale 3 needs 2286 x 1755,
// the sizes that the fitting cases and their message rely on.
constexpr int Width = 762, Height = 585;

struct Case {
    const char* what;
    // Option first, then environment. An unset value, as in {{}, "2"}, is passed over silently,
    // while an empty string counts as given and is reported as a bad scale.
    ui::ScaleRequest request;
    ui::DesktopDensity desktop;
    // Empty braces mean the screen's size is unknown, so no scale is reduced to fit.
    ui::ScreenArea usable;
    int scale;
    // Compared whole, in order and to the letter. An empty list demands silence, as when a scale
    // taken from the desktop is lowered to fit.
    std::vector<std::string> messages;
};

// Height decides on the two smaller screens: scale 2 needs 1170 lines, more than FullHd's 1050,
// and scale 3 needs 1755, more than Laptop's 1600. FourK has room for all three scales.
const ui::ScreenArea FourK{3840, 2100}, FullHd{1920, 1050}, Laptop{2560, 1600};

std::string notAScale(const std::string& given) {
    return "nebulark: " + given + " is not a scale; use 1, 2 or 3 (starting at the desktop's scale)";
}

// DPI values are divided by 96 before rounding: 120 gives 1.25 and so 1, 144 gives 1.5 and so 2,
// and 400 gives about 4.17, held to 3. Designated initialisers must keep the declaration order of
// DesktopDensity's members.
const Case cases[] = {
    {"nothing said", {}, {}, FourK, 1, {}},
    {"option", {"2", {}}, {}, FourK, 2, {}},
    {"option before environment", {"3", "1"}, {.xftDpi = "96"}, FourK, 3, {}},
    {"option 1 on a 2x desktop", {"1", {}}, {.xftDpi = "192"}, FourK, 1, {}},
    {"environment before desktop", {{}, "2"}, {.xftDpi = "96"}, FourK, 2, {}},
    {"Xft.dpi 192", {}, {.xftDpi = "192"}, FourK, 2, {}},
    {"Xft.dpi 288", {}, {.xftDpi = "288"}, FourK, 3, {}},
    {"Xft.dpi 120 rounds down", {}, {.xftDpi = "120"}, FourK, 1, {}},
    {"Xft.dpi 144 rounds up", {}, {.xftDpi = "144"}, FourK, 2, {}},
    {"Xft.dpi 96.0", {}, {.xftDpi = "96.0"}, FourK, 1, {}},
    {"Xft.dpi 400 is at most 3", {}, {.xftDpi = "400"}, FourK, 3, {}},
    {"Xft.dpi before GDK_SCALE", {}, {.xftDpi = "96", .gdkScale = "2"}, FourK, 1, {}},
    {"unreadable Xft.dpi falls through", {}, {.xftDpi = "lots", .gdkScale = "2"}, FourK, 2, {}},
    {"GDK_SCALE before QT_SCALE_FACTOR", {}, {.gdkScale = "3", .qtScaleFactor = "1"}, FourK, 3, {}},
    {"QT_SCALE_FACTOR 1.75", {}, {.qtScaleFactor = "1.75"}, FourK, 2, {}},
    {"QT_SCALE_FACTOR 0 says nothing", {}, {.qtScaleFactor = "0", .displayDpi = 192}, FourK, 2, {}},
    {"Windows DPI before SDL's guess", {}, {.windowsDpi = 288, .displayDpi = 96}, FourK, 3, {}},
    {"SDL's guess last", {}, {.displayDpi = 180}, FourK, 2, {}},
    {"SDL's guess below 1x", {}, {.displayDpi = 40}, FourK, 1, {}},
    {"the compositor's scale before all else",
     {},
     {.compositorScale = 2, .xftDpi = "96", .gdkScale = "3"},
     FourK,
     2,
     {}},
    {"a compositor at 150 % rounds up", {}, {.compositorScale = 1.5}, FourK, 2, {}},
    {"a page's pixel ratio 1.25 rounds down", {}, {.compositorScale = 1.25}, {}, 1, {}},
    {"a compositor at 400 % gets 3x", {}, {.compositorScale = 4}, {}, 3, {}},
    {"option before the compositor", {"1", {}}, {.compositorScale = 2}, FourK, 1, {}},
    {"3x drops to 2x on a laptop", {}, {.xftDpi = "288"}, Laptop, 2, {}},
    {"2x drops to 1x on a full-HD screen", {}, {.xftDpi = "192"}, FullHd, 1, {}},
    {"exactly fits", {"2", {}}, {}, {1524, 1170}, 2, {}},
    {"one pixel short", {}, {.gdkScale = "2"}, {1524, 1169}, 1, {}},
    {"unknown screen limits nothing", {"3", {}}, {}, {}, 3, {}},
    {"asked scale that does not fit is said",
     {"3", {}},
     {},
     FullHd,
     1,
     {"nebulark: at scale 3 the window (2286 x 1755) would not fit the screen (1920 x 1050); using scale 1"}},
    {"--scale 0", {"0", {}}, {.xftDpi = "192"}, FourK, 2, {notAScale("--scale 0")}},
    {"--scale x", {"x", {}}, {}, FourK, 1, {notAScale("--scale x")}},
    {"--scale 2.0", {"2.0", {}}, {}, FourK, 1, {notAScale("--scale 2.0")}},
    {"--scale empty", {"", {}}, {}, FourK, 1, {notAScale("--scale ")}},
    {"bad option falls to the environment", {"4", "2"}, {}, FourK, 2, {notAScale("--scale 4")}},
    {"NEBULARK_SCALE=7", {{}, "7"}, {.gdkScale = "2"}, FourK, 2, {notAScale("NEBULARK_SCALE=7")}},
    {"both bad", {"-1", "x2"}, {}, FourK, 1, {notAScale("--scale -1"), notAScale("NEBULARK_SCALE=x2")}},
};

TEST(ScaleChoice, FirstMatchWinsRoundedAndFittedToTheScreen) {
    for (const Case& c : cases) {
        const ui::ScaleChoice choice = ui::chooseScale(c.request, c.desktop, c.usable, Width, Height);
        EXPECT_EQ(choice.scale, c.scale) << c.what;
        EXPECT_EQ(choice.messages, c.messages) << c.what;
        // A scale the player gave (which a move to another output does not change) is told apart.
        const auto given = [](const std::optional<std::string>& value) {
            // An unset optional equals no string, so a missing value and a malformed one such as
            // "2.0" both yield false.
            return value == "1" || value == "2" || value == "3";
        };
        // The flag follows the request, not the result: "3" on FullHd ends at scale 1 yet still
        // counts as asked, and so does a bad option "4" backed by a valid environment "2".
        EXPECT_EQ(choice.asked, given(c.request.option) || given(c.request.environment)) << c.what;
    }
}

}  // namespace
