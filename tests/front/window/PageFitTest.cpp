// Where the screen stands in windows of every shape: a column as wide as the reference
// screen, scaled with the window's width up to a reading size and never by its height.
#include <gtest/gtest.h>

#include "front/window/WindowRenderer.h"

using namespace bivio;

TEST(PageFit, AColumnScaledByTheWidthUpToAReadingSizeCentredInTheWindow) {
    const Vec2 ref{1080, 1920};
    const float most = WindowRenderer::MAX_SCALE;
    const struct {
        const char* shape;
        Vec2 window;
        float scale, left, height;
    } cases[] = {
        // The phone-shaped default: the reference at half size, as before.
        {"portrait", {540, 960}, 0.5f, 0, 1920},
        // A landscape window: the column at its most, as tall as the window, centred.
        {"landscape", {1280, 720}, most, (1280 - 1080 * most) / 2, 720 / most},
        {"wide and low", {1920, 400}, most, (1920 - 1080 * most) / 2, 400 / most},
        // A narrow one: the width decides, the column fills it.
        {"narrow", {360, 900}, 360.0f / 1080, 0, 900 / (360.0f / 1080)},
        {"square", {800, 800}, most, (800 - 1080 * most) / 2, 800 / most},
    };
    for (const auto& c : cases) {
        WindowRenderer::PageFit fit = WindowRenderer::Fit(c.window, ref);
        EXPECT_FLOAT_EQ(fit.scale, c.scale) << c.shape;
        EXPECT_FLOAT_EQ(fit.left, c.left) << c.shape;
        EXPECT_FLOAT_EQ(fit.screen.x, 1080) << c.shape;
        EXPECT_FLOAT_EQ(fit.screen.y, c.height) << c.shape;
        // Never scaled down to fit the height: the book text stays at least as large as on
        // the phone-shaped window whenever the window is at least as wide.
        if (c.window.x >= 540) {
            EXPECT_GE(fit.scale, 0.5f) << c.shape;
        }
    }
}
