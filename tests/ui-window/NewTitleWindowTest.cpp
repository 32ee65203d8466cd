// The new-title popup over the bundled book's cover in the real window on a virtual display:
// the dimmed cover, the paper card with its gold rule, the banner's picture as downloaded
// (shrunk into its box) or, when the download fails, the template's picture, and the three
// buttons. The pictures stay in build/screenshots/ (newtitle-*.png) for people to look at.
#include <gtest/gtest.h>

#include <stb_image.h>

#include <filesystem>
#include <string>
#include <vector>

#include "testing/Spawn.h"

namespace {

struct Shot {
    int w = 0, h = 0;
    std::vector<unsigned char> rgb;
    const unsigned char* At(int x, int y) const { return &rgb[(std::size_t(y) * w + x) * 3]; }
    // Pixels of the rectangle [x0, x1) x [y0, y1) within `tolerance` of the colour.
    int Count(int x0, int y0, int x1, int y1, int r, int g, int b, int tolerance = 14) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const unsigned char* p = At(x, y);
                n += std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance &&
                     std::abs(p[2] - b) <= tolerance;
            }
        return n;
    }
    int Dark(int x0, int y0, int x1, int y1) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const unsigned char* p = At(x, y);
                n += p[0] < 90 && p[1] < 90 && p[2] < 90;
            }
        return n;
    }
};

Shot Take(const std::string& name, const std::vector<std::string>& extra) {
    namespace fs = std::filesystem;
    fs::create_directories(BIVIO_SCREENSHOT_DIR);
    fs::path file = fs::path(BIVIO_SCREENSHOT_DIR) / (name + ".png");
    fs::remove(file);
    std::vector<std::string> command{"xvfb-run",
                                     "-a",
                                     "-s",
                                     "-screen 0 1080x1920x24",
                                     BIVIO_NEW_TITLE_WINDOW,
                                     "--screenshot",
                                     file.string(),
                                     "--frames",
                                     "200"};
    command.insert(command.end(), extra.begin(), extra.end());
    int status = -1;
    // Virtual displays started side by side by parallel tests may collide: try again.
    for (int attempt = 0; attempt < 3 && status != 0; ++attempt)
        status = bivio::test::SpawnAndWait(command,
                                           {"LSAN_OPTIONS=suppressions=" BIVIO_LSAN_SUPPRESSIONS});
    EXPECT_EQ(status, 0);
    Shot s;
    int n = 0;
    unsigned char* data = stbi_load(file.string().c_str(), &s.w, &s.h, &n, 3);
    if (!data) return s;
    s.rgb.assign(data, data + std::size_t(s.w) * s.h * 3);
    stbi_image_free(data);
    return s;
}

constexpr int PAPER[] = {246, 239, 224};
constexpr int GOLD[] = {244, 217, 147};
constexpr int BUTTON[] = {31, 68, 92};
constexpr int SECONDARY[] = {214, 201, 174};

#define COLOUR(c) c[0], c[1], c[2]

// The card (540 x 960 window): its paper at the sides and its gold rule, the cover dimmed
// around it, the heading, the three buttons.
void ExpectTheCard(const Shot& s) {
    EXPECT_GT(s.Count(38, 240, 64, 730, COLOUR(PAPER)), 11000);
    EXPECT_GT(s.Count(40, 222, 500, 228, COLOUR(GOLD), 20), 1800);
    EXPECT_EQ(s.Count(0, 0, 540, 180, COLOUR(PAPER), 30), 0);
    EXPECT_EQ(s.Count(0, 760, 540, 960, COLOUR(PAPER), 30), 0);
    EXPECT_GT(s.Dark(150, 285, 390, 312), 300);
    EXPECT_GT(s.Count(70, 592, 470, 643, COLOUR(BUTTON)), 15000);
    EXPECT_GT(s.Count(70, 661, 260, 706, COLOUR(SECONDARY)), 6000);
    EXPECT_GT(s.Count(280, 661, 470, 706, COLOUR(SECONDARY)), 6000);
}

}  // namespace

TEST(NewTitleWindow, TheDownloadedPictureOnItsCardOverTheDimmedCover) {
    Shot s = Take("newtitle-popup", {});
    ASSERT_EQ(s.w, 540);
    ASSERT_EQ(s.h, 960);
    ExpectTheCard(s);
    // The lighthouse's grey-blue night fills the picture's box: hardly any paper in it.
    EXPECT_LT(s.Count(80, 340, 460, 560, COLOUR(PAPER), 12), 2000);
    EXPECT_GT(s.Count(80, 340, 460, 560, 100, 115, 145, 35), 30000);
}

TEST(NewTitleWindow, AFailedDownloadKeepsTheTemplatesPicture) {
    Shot s = Take("newtitle-popup-failed", {"--fail"});
    ASSERT_EQ(s.w, 540);
    ExpectTheCard(s);
    // The compass on the paper-coloured placeholder.
    EXPECT_GT(s.Count(80, 340, 460, 560, 233, 225, 205, 20), 40000);
    EXPECT_GT(s.Count(255, 380, 285, 450, 170, 80, 60, 45), 150);
}
