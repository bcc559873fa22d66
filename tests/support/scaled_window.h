#pragma once
// The real window started at the scale the test is given, on an X server of its own with a 4K
// screen that holds even the 3x window whole. Skips when no X server can be started.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "game/frmMain.h"
#include "support/own_display.h"
#include "toolkit/sdl/app.h"

class ScaledWindow : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        scale = GetParam();
        if (!display.ready()) GTEST_SKIP() << display.problem();
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        app = std::make_unique<sdl::App>(frmMain::ClientWidth, frmMain::ClientHeight,
                                         ui::ScaleRequest{std::to_string(scale), {}});
        ASSERT_EQ(app->scale(), scale);
        window = std::make_unique<frmMain>(*app);
        app->start(*window);
    }
    void TearDown() override {
        window.reset();
        app.reset();
    }
    int scale = 1;
    OwnDisplay display{3840, 2160};
    std::unique_ptr<sdl::App> app;
    std::unique_ptr<frmMain> window;
};
