/*
 * Looks up function tables in shared libraries by name and version, and checks that a refused
 * lookup returns null and leaves the reason in `why`.
 */
#include <gtest/gtest.h>

#include "base/RuntimeModule.h"
#include "services/ImageModule.h"

using namespace bivio;

TEST(RuntimeModule, ATableIsFoundAndOneOfAnotherBuildOrNoneAtAllIsRefusedWithWhy) {
    std::string why;
    const auto* images = RuntimeModule::FindTable<ImageApi>("image", "bivio_image_module",
                                                            IMAGE_MODULE_VERSION, why);
    ASSERT_NE(images, nullptr) << why;
    EXPECT_NE(images->stbi_load_from_memory, nullptr);

    // The same library and table as above, so the version alone, one too high, causes the refusal.
    EXPECT_EQ(RuntimeModule::FindTable<ImageApi>("image", "bivio_image_module",
                                                 IMAGE_MODULE_VERSION + 1, why),
              nullptr);
    EXPECT_EQ(why, "libbivio-image.so is of another build");

    EXPECT_EQ(RuntimeModule::FindTable<ImageApi>("nothing", "bivio_nothing_module", 1, why),
              nullptr);
    EXPECT_EQ(why, "libbivio-nothing.so not found");
}
