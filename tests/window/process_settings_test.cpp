// The process-wide settings: the window's class for the desktop, where the user has set none; and
// libX11's compose table skipped only where X11 alone can show the window (xkbcommon, on a Wayland
// compositor, complains of an empty one). The user's own values are back once SDL has started, for
// the programs the game starts.
#include "toolkit/sdl/process_settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Copies the value out, because the pointer getenv returns may not survive a later setenv or
// unsetenv of the same name. An unset variable gives nullopt, distinct from one set to an empty
// string.
std::optional<std::string> variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

// Undoes what variable() read: nullopt removes the variable rather than leaving it empty, so a
// saved state goes back exactly.
void set(const char* name, const std::optional<std::string>& value) {
    if (value)
        setenv(name, value->c_str(), 1);
    else
        unsetenv(name);
}

TEST(ProcessSettings, HoldOnlyWhileSdlStartsAndOnlyWhereTheyApply) {
#if defined(__unix__) && !defined(__APPLE__)
    constexpr const char* appId = "io.example.game";
    struct Case {
        const char* what;
        // `own` goes into XCOMPOSEFILE and `ownClass` into both class variables; nullopt means the
        // user has set none.
        std::optional<std::string> display, wayland, own, ownClass;
        bool skipped;
    };
    const Case cases[] = {
        {"an X display alone", ":5", std::nullopt, std::nullopt, std::nullopt, true},
        {"an X display alone, with the user's own table", ":5", std::nullopt, "/home/me/.XCompose", std::nullopt, true},
        {"a Wayland compositor beside it", ":5", "wayland-0", std::nullopt, std::nullopt, false},
        {"a Wayland compositor, with the user's own table", ":5", "wayland-0", "/home/me/.XCompose", std::nullopt,
         false},
        {"no display", std::nullopt, std::nullopt, std::nullopt, std::nullopt, false},
        {"a window class the user set", ":5", std::nullopt, std::nullopt, "my-class", true},
    };
    const char* const saved[] = {"DISPLAY",      "WAYLAND_DISPLAY",       "WAYLAND_SOCKET",
                                 "XCOMPOSEFILE", "SDL_VIDEO_X11_WMCLASS", "SDL_VIDEO_WAYLAND_WMCLASS"};
    std::optional<std::string> before[std::size(saved)];
    // Taken before any case touches the environment, which the whole process shares. The checks in
    // the loop are EXPECTs, which do not return, so a failed case still reaches the restoring loop
    // at the end.
    for (std::size_t i = 0; i < std::size(saved); ++i) before[i] = variable(saved[i]);
    // This variable also leads a client to a Wayland compositor, so one inherited from the desktop
    // could upset the cases that have X alone.
    unsetenv("WAYLAND_SOCKET");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        set("DISPLAY", c.display);
        set("WAYLAND_DISPLAY", c.wayland);
        set("XCOMPOSEFILE", c.own);
        set("SDL_VIDEO_X11_WMCLASS", c.ownClass);
        set("SDL_VIDEO_WAYLAND_WMCLASS", c.ownClass);
        // Run after videoStarted() and again once `settings` is destroyed, so the destructor must
        // not disturb values already given back.
        const auto userHas = [&] {
            EXPECT_EQ(variable("XCOMPOSEFILE"), c.own);
            EXPECT_EQ(variable("SDL_VIDEO_X11_WMCLASS"), c.ownClass);
            EXPECT_EQ(variable("SDL_VIDEO_WAYLAND_WMCLASS"), c.ownClass);
        };
        {
            sdl::ProcessSettings settings(appId);
            // With ":5" alone even the user's "/home/me/.XCompose" gives way to /dev/null; with
            // "wayland-0" beside it, the variable stays as the user had it, set or unset.
            EXPECT_EQ(variable("XCOMPOSEFILE"), c.skipped ? std::optional<std::string>("/dev/null") : c.own);
            // "my-class" wins where the user set it; otherwise appId fills in.
            EXPECT_EQ(variable("SDL_VIDEO_X11_WMCLASS"), c.ownClass.value_or(appId));
            EXPECT_EQ(variable("SDL_VIDEO_WAYLAND_WMCLASS"), c.ownClass.value_or(appId));
            settings.videoStarted();
            SCOPED_TRACE("after SDL's start");
            userHas();
        }
        SCOPED_TRACE("at the end");
        userHas();
    }
    for (std::size_t i = 0; i < std::size(saved); ++i) set(saved[i], before[i]);
#else
    GTEST_SKIP() << "no X11 here";
#endif
}

}  // namespace
