// A window on a fixture screen, for the screenshot test: run under xvfb-run with
// --screenshot FILE --frames N. What it draws is in tests/platform/window/FixtureScreen.h.
#include <CLI/CLI.hpp>

#include <iostream>

#include "platform/window/FixtureScreen.h"

int main(int argc, char** argv) {
    CLI::App app{"Shows the fixture screen in a window"};
    bivio::WindowOptions options;
    app.add_option("--screenshot", options.screenshot, "Write the last frame to this PNG");
    app.add_option("--frames", options.frames, "Frames to render before the screenshot");
    CLI11_PARSE(app, argc, argv);
    try {
        return bivio::RunFixtureWindow(options);
    } catch (const bivio::WindowError& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
}
