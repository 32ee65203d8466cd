// Screenshots of the player in its window under a virtual display (xvfb-run), for the tests
// that look at them: they stay under the build folder (screenshots/) for people and CI to see.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Picture.h"
#include "services/Resources.h"
#include "testing/RunBivio.h"

namespace bivio::test {

struct Rgb {
    int r, g, b;
};

inline bool Near(const std::uint8_t* p, Rgb c, int tolerance = 14) {
    return std::abs(p[0] - c.r) <= tolerance && std::abs(p[1] - c.g) <= tolerance &&
           std::abs(p[2] - c.b) <= tolerance;
}

// The theme's colours as the window draws them.
constexpr Rgb BAND{27, 42, 54};
constexpr Rgb GOLD{244, 217, 147};
constexpr Rgb BUTTON{31, 68, 92};
constexpr Rgb PAPER{246, 239, 224};

struct Shot {
    std::shared_ptr<Texture> image;
    const std::uint8_t* At(int x, int y) const {
        return &image->pixels[(std::size_t(y) * image->width + x) * 4];
    }
    int Count(int x0, int y0, int x1, int y1, Rgb c, int tolerance = 14) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += Near(At(x, y), c, tolerance);
        return n;
    }
    int Dark(int x0, int y0, int x1, int y1) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const std::uint8_t* p = At(x, y);
                n += p[0] < 90 && p[1] < 90 && p[2] < 90;
            }
        return n;
    }
};

// Runs `bivio` with `args` in a window on a virtual display large enough for a 1280-wide
// window, the window libraries' known leaks suppressed.
inline RunResult RunInWindow(const std::vector<std::string>& args) {
    std::vector<std::string> command{"-a", "-s", "-screen 0 1920x1920x24", BIVIO_BINARY};
    command.insert(command.end(), args.begin(), args.end());
    std::vector<std::string> env{"LSAN_OPTIONS=suppressions=" BIVIO_LSAN_SUPPRESSIONS};
    RunResult r;
    // Virtual displays started side by side by parallel tests may collide: try again.
    for (int attempt = 0; attempt < 3; ++attempt) {
        r = RunProgram("xvfb-run", command, env);
        if (r.status == 0 || r.err.find("Xvfb failed to start") == std::string::npos) break;
    }
    return r;
}

// Plays the book in `book` in a window on a virtual display with the extra arguments of
// `bivio play` (--frames, --commands, --debug...) and loads the screenshot taken, saved as
// build/screenshots/<name>.png.
inline Shot TakeScreenshot(const std::string& name, const std::string& book,
                           const std::vector<std::string>& extra) {
    namespace fs = std::filesystem;
    fs::path dir = fs::path(BIVIO_BINARY).parent_path() / "screenshots";
    fs::create_directories(dir);
    fs::path file = dir / (name + ".png");
    fs::remove(file);
    TempDir prefs;
    std::vector<std::string> args{
        "play", book, "--prefs", (prefs / "p.sqlite").string(), "--screenshot", file.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    RunResult r = RunInWindow(args);
    EXPECT_EQ(r.status, 0) << r.err;
    return {Resources::DecodeTexture(file, name)};
}

}  // namespace bivio::test
