// The process-wide settings: libX11's compose table is skipped only where X11 alone can show the
// window (xkbcommon, on a Wayland compositor, complains of an empty one), and the user's own value
// is back once SDL has started, for the programs the game starts.
#include "toolkit/sdl/process_settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

std::optional<std::string> variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

void set(const char* name, const std::optional<std::string>& value) {
    if (value)
        setenv(name, value->c_str(), 1);
    else
        unsetenv(name);
}

TEST(ProcessSettings, SkipTheComposeTableOnlyWhereX11AloneCanShowTheWindow) {
#if defined(__unix__) && !defined(__APPLE__)
    struct Case {
        const char* what;
        std::optional<std::string> display, wayland, own;
        bool skipped;
    };
    const Case cases[] = {
        {"an X display alone", ":5", std::nullopt, std::nullopt, true},
        {"an X display alone, with the user's own table", ":5", std::nullopt, "/home/me/.XCompose", true},
        {"a Wayland compositor beside it", ":5", "wayland-0", std::nullopt, false},
        {"a Wayland compositor, with the user's own table", ":5", "wayland-0", "/home/me/.XCompose", false},
        {"no display", std::nullopt, std::nullopt, std::nullopt, false},
    };
    const auto display = variable("DISPLAY"), wayland = variable("WAYLAND_DISPLAY"),
               socket = variable("WAYLAND_SOCKET"), compose = variable("XCOMPOSEFILE");
    unsetenv("WAYLAND_SOCKET");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        set("DISPLAY", c.display);
        set("WAYLAND_DISPLAY", c.wayland);
        set("XCOMPOSEFILE", c.own);
        {
            sdl::ProcessSettings settings;
            EXPECT_EQ(variable("XCOMPOSEFILE"), c.skipped ? std::optional<std::string>("/dev/null") : c.own);
            settings.videoStarted();
            EXPECT_EQ(variable("XCOMPOSEFILE"), c.own) << "after SDL's start";
        }
        EXPECT_EQ(variable("XCOMPOSEFILE"), c.own) << "at the end";
    }
    set("DISPLAY", display);
    set("WAYLAND_DISPLAY", wayland);
    set("WAYLAND_SOCKET", socket);
    set("XCOMPOSEFILE", compose);
#else
    GTEST_SKIP() << "no X11 here";
#endif
}

}  // namespace
