// The score screen of the bundled book in the real window on a virtual display, on a
// phone-shaped window: the title band, the body in the book's paper, the rank reached in red,
// the points card, and the close button in its band at the bottom.
#include <gtest/gtest.h>

#include <stb_image.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "testing/Spawn.h"

namespace {

struct Shot {
    int w = 0, h = 0;
    std::vector<unsigned char> rgb;
    const unsigned char* At(int x, int y) const { return &rgb[(std::size_t(y) * w + x) * 3]; }
    // Pixels of the band of rows [y0, y1) that `match` accepts.
    template <class F>
    int Count(int y0, int y1, F match) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < w; ++x)
                if (match(At(x, y))) ++n;
        return n;
    }
};

void ExpectNear(const Shot& s, int x, int y, int r, int g, int b) {
    const unsigned char* p = s.At(x, y);
    EXPECT_NEAR(p[0], r, 3) << x << "," << y;
    EXPECT_NEAR(p[1], g, 3) << x << "," << y;
    EXPECT_NEAR(p[2], b, 3) << x << "," << y;
}

}  // namespace

TEST(ScoreWindow, TheBundledBooksScoreScreenOnAPhoneShapedWindow) {
    auto out = std::filesystem::temp_directory_path() /
               ("bivio-score-" + std::to_string(getpid()) + ".png");
    ASSERT_EQ(bivio::test::SpawnAndWait(
                  {"xvfb-run", "-a", "-s", "-screen 0 1024x1024x24", BIVIO_SCORE_WINDOW,
                   "--screenshot", out.string(), "--frames", "3"},
                  {"LSAN_OPTIONS=suppressions=" BIVIO_LSAN_SUPPRESSIONS}),
              0);
    Shot s;
    int n = 0;
    unsigned char* data = stbi_load(out.string().c_str(), &s.w, &s.h, &n, 3);
    ASSERT_NE(data, nullptr);
    s.rgb.assign(data, data + std::size_t(s.w) * s.h * 3);
    stbi_image_free(data);
    std::filesystem::remove(out);
    ASSERT_EQ(s.w, 540);
    ASSERT_EQ(s.h, 960);

    ExpectNear(s, 4, 4, 27, 42, 54);               // the title band
    ExpectNear(s, 4, s.h - 4, 27, 42, 54);         // the close band
    ExpectNear(s, 8, s.h / 2, 246, 239, 224);      // the paper of the body
    ExpectNear(s, s.w / 2, s.h - 40, 31, 68, 92);  // the close button
    // The title is written on its band, the rank in red under the icon, the points in ink.
    auto light = [](const unsigned char* p) { return p[0] > 200 && p[1] > 190; };
    auto red = [](const unsigned char* p) { return p[0] > 200 && p[1] < 60 && p[2] < 60; };
    auto ink = [](const unsigned char* p) { return p[0] < 90 && p[1] < 80 && p[2] < 70; };
    EXPECT_GT(s.Count(10, 65, light), 100);
    EXPECT_GT(s.Count(80, s.h / 2, red), 300);
    EXPECT_GT(s.Count(s.h / 3, s.h - 120, ink), 1500);
}
