// The screen the window tests show, built in code: a coloured background, a light panel with
// a paragraph of dark rich text, a toggle, an input field with its placeholder and a button,
// at fixed places (window coordinates of the default 540 x 960 window) so that a screenshot
// can be checked pixel by pixel.
#pragma once

#include "front/window/Window.h"

namespace bivio {

class Engine;
class Element;

struct FixtureRect {
    float x0, y0, x1, y1;
};

struct FixtureScreen {
    static constexpr unsigned char BACKGROUND[3] = {30, 60, 90};
    static constexpr unsigned char PANEL[3] = {240, 232, 214};
    static constexpr unsigned char BUTTON[3] = {200, 40, 40};
    static constexpr FixtureRect PANEL_RECT{20, 80, 520, 560};
    static constexpr FixtureRect TEXT_RECT{40, 100, 500, 540};
    static constexpr FixtureRect TOGGLE_RECT{40, 600, 90, 650};
    static constexpr FixtureRect INPUT_RECT{110, 600, 500, 650};
    static constexpr FixtureRect BUTTON_RECT{40, 800, 500, 880};

    // Builds the screen as a root of the engine's tree.
    static Element* Build(Engine& engine);
};

// Opens a window of the options' size on the fixture screen and runs it.
int RunFixtureWindow(const WindowOptions& options);

}  // namespace bivio
