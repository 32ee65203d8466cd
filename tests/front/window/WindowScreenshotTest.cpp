/*
 * Runs a fixture program under xvfb-run, has it save a screenshot and compares the picture with
 * the colours and rectangles of FixtureScreen. Load turns the PNG into RGB bytes, ExpectColour
 * checks single pixels, and text is recognised by counting dark ones. The size must be checked
 * before any pixel is read, because the lookups take their coordinates on trust.
 */
#include <gtest/gtest.h>

#include <stb_image.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "FixtureScreen.h"
#include "testing/Spawn.h"

using namespace bivio;

namespace {

struct Image {
    int w = 0, h = 0;
    std::vector<unsigned char> rgb;
    // Rows follow each other without padding, 3 bytes a pixel: in a picture 540 wide, (2, 1)
    // starts at byte (540 + 2) * 3 = 1626.
    const unsigned char* At(int x, int y) const { return &rgb[(std::size_t(y) * w + x) * 3]; }
};

Image Load(const std::string& path) {
    Image img;
    int n = 0;
    // The final 3 asks for RGB whatever channels the PNG has. A picture that cannot be read leaves
    // `rgb` empty.
    unsigned char* data = stbi_load(path.c_str(), &img.w, &img.h, &n, 3);
    if (data) {
        img.rgb.assign(data, data + std::size_t(img.w) * img.h * 3);
        stbi_image_free(data);
    }
    return img;
}

void ExpectColour(const Image& img, int x, int y, const unsigned char (&c)[3]) {
    const unsigned char* p = img.At(x, y);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(p[i], c[i], 2) << "at " << x << "," << y;
}

}  // namespace

// Opens the real window on a virtual display: SDL, ImGui, fonts and the screenshot path.
TEST(WindowScreenshot, FixtureScreenDrawsBackgroundButtonAndText) {
    // The process id keeps test runs side by side from overwriting each other's picture.
    auto out = std::filesystem::temp_directory_path() /
               ("bivio-window-" + std::to_string(getpid()) + ".png");
    int status =
        test::SpawnAndWait({"xvfb-run", "-a", "-s", "-screen 0 1024x1024x24", BIVIO_WINDOW_FIXTURE,
                            "--screenshot", out.string(), "--frames", "3"},
                           {"LSAN_OPTIONS=suppressions=" BIVIO_LSAN_SUPPRESSIONS});
    ASSERT_EQ(status, 0);
    Image img = Load(out.string());
    std::filesystem::remove(out);
    ASSERT_EQ(img.w, 540);
    ASSERT_EQ(img.h, 960);

    using F = FixtureScreen;
    ExpectColour(img, 2, 2, F::BACKGROUND);
    ExpectColour(img, img.w - 3, img.h - 3, F::BACKGROUND);
    ExpectColour(img, int(F::BUTTON_RECT.x0 + 10), int(F::BUTTON_RECT.y0 + 10), F::BUTTON);
    ExpectColour(img, int((F::BUTTON_RECT.x0 + F::BUTTON_RECT.x1) / 2),
                 int((F::BUTTON_RECT.y0 + F::BUTTON_RECT.y1) / 2), F::BUTTON);
    ExpectColour(img, int(F::PANEL_RECT.x1 - 5), int(F::PANEL_RECT.y1 - 5), F::PANEL);
    ExpectColour(img, int(F::BUTTON_RECT.x0 + 4), int(F::BUTTON_RECT.y1 - 4), F::BUTTON);
    int dark = 0;
    for (int y = int(F::TEXT_RECT.y0); y < int(F::TEXT_RECT.y1); ++y)
        for (int x = int(F::TEXT_RECT.x0); x < int(F::TEXT_RECT.x1); ++x) {
            const unsigned char* p = img.At(x, y);
            if (p[0] < 80 && p[1] < 80 && p[2] < 80) ++dark;
        }
    // A paragraph at 22 pixels has thousands of dark pixels; none means no text.
    EXPECT_GT(dark, 500);
}
