// The player in its window under a virtual display: the cover, and a paragraph with its
// pictures, the footer and four choices. The screenshots stay under the build folder
// (screenshots/) for people and CI to look at.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "RunBivio.h"
#include "platform/Picture.h"
#include "platform/Resources.h"

using namespace bivio;
using namespace bivio::test;

namespace {

namespace fs = std::filesystem;

struct Rgb {
    int r, g, b;
};

bool Near(const std::uint8_t* p, Rgb c, int tolerance = 14) {
    return std::abs(p[0] - c.r) <= tolerance && std::abs(p[1] - c.g) <= tolerance &&
           std::abs(p[2] - c.b) <= tolerance;
}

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

// Plays the screenshot book in a window on a virtual display and loads the picture taken.
Shot Take(const std::string& name, std::vector<std::string> extra) {
    fs::path dir = fs::path(BIVIO_BINARY).parent_path() / "screenshots";
    fs::create_directories(dir);
    fs::path file = dir / (name + ".png");
    fs::remove(file);
    TempDir prefs;
    std::vector<std::string> args{
        "play",         (fs::path(BIVIO_FIXTURES_DIR) / "shot-book").string(),
        "--prefs",      (prefs / "p.sqlite").string(),
        "--screenshot", file.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    std::vector<std::string> command{"-a", "-s", "-screen 0 1080x1920x24", BIVIO_BINARY};
    command.insert(command.end(), args.begin(), args.end());
    std::vector<std::string> env{
        "LSAN_OPTIONS=suppressions=" +
        (fs::path(BIVIO_FIXTURES_DIR) / ".." / "window" / "lsan.supp").string()};
    RunResult r;
    // Virtual displays started side by side by parallel tests may collide: try again.
    for (int attempt = 0; attempt < 3; ++attempt) {
        r = RunProgram("xvfb-run", command, env);
        if (r.status == 0 || r.err.find("Xvfb failed to start") == std::string::npos) break;
    }
    EXPECT_EQ(r.status, 0) << r.err;
    return {Resources::DecodeTexture(file, name)};
}

}  // namespace

TEST(PlayScreenshot, TheCover) {
    Shot shot = Take("cover", {"--frames", "170"});
    ASSERT_TRUE(shot.image);
    ASSERT_EQ(shot.image->width, 540);
    ASSERT_EQ(shot.image->height, 960);
    // The title picture in gold in the upper part, the gold start button in the lower.
    EXPECT_GT(shot.Count(100, 180, 440, 320, GOLD), 2000);
    EXPECT_GT(shot.Count(120, 780, 420, 830, GOLD), 8000);
    // Its label, and the author under the title.
    EXPECT_GT(shot.Dark(180, 790, 360, 820), 200);
    EXPECT_GT(shot.Count(150, 380, 390, 420, {236, 230, 214}, 40), 100);
}

TEST(PlayScreenshot, AParagraphWithPicturesTheFooterAndFourChoices) {
    Shot shot = Take("paragraph", {"--debug", "GO_BOOK", "--frames", "150"});
    ASSERT_TRUE(shot.image);
    ASSERT_EQ(shot.image->height, 960);
    // Header and footer bands frame the paper page.
    EXPECT_TRUE(Near(shot.At(10, 10), BAND));
    EXPECT_TRUE(Near(shot.At(10, 955), BAND));
    EXPECT_TRUE(Near(shot.At(10, 500), PAPER));
    // Down the left of the column: the choice buttons, one of them greyed, with the gold
    // line of the countdown under the timed one.
    // Runs of one kind of pixel; the buttons are tall runs, the countdown line a short one.
    std::string kinds;
    char last = 0;
    int length = 0;
    auto close = [&] {
        if ((last == 'B' || last == 'D') && length >= 40) kinds += last;
        if (last == 'G' && length >= 3 && length < 12) kinds += last;
    };
    for (int y = 90; y < 866; ++y) {
        const std::uint8_t* p = shot.At(60, y);
        bool grey = p[0] > 110 && p[0] < 160 && std::abs(p[0] - p[2]) < 20;
        char k = Near(p, BUTTON) ? 'B' : Near(p, GOLD, 30) ? 'G' : grey ? 'D' : '.';
        if (k != last) {
            close();
            last = k;
            length = 0;
        }
        ++length;
    }
    close();
    // The choices are the last of the page.
    EXPECT_TRUE(kinds.ends_with("BBGDB")) << kinds;
    // Text on the page, the footer's icons and numbers.
    EXPECT_GT(shot.Dark(36, 340, 504, 440), 1500);
    EXPECT_GT(shot.Count(10, 880, 60, 950, {181, 72, 61}, 20), 300);
    EXPECT_GT(shot.Count(50, 880, 110, 950, {244, 236, 216}, 60), 40);
}
