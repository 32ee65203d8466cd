// The screen the window tests draw: a coloured background, a light panel with a line of
// dark text and one button, at fixed places so a screenshot can be checked pixel by pixel.
#pragma once

#include "platform/window/Window.h"

namespace bivio {

struct FixtureRect {
    float x0, y0, x1, y1;
};

struct FixtureScreen {
    static constexpr unsigned char BACKGROUND[3] = {30, 60, 90};
    static constexpr unsigned char PANEL[3] = {240, 232, 214};
    static constexpr unsigned char BUTTON[3] = {200, 40, 40};
    static constexpr FixtureRect PANEL_RECT{20, 80, 520, 400};
    static constexpr FixtureRect TEXT_RECT{40, 100, 500, 380};
    static constexpr FixtureRect BUTTON_RECT{40, 800, 500, 880};
};

// Opens a window of the options' size on the fixture screen and runs it.
int RunFixtureWindow(const WindowOptions& options);

}  // namespace bivio
