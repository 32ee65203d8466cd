// The functions of stb_image that decode pictures come from a module of their own,
// libbivio-image.so (see RuntimeModule), loaded with the first picture: the commands that show
// none (`check`, `dump`, `--version`) start without the image library.
#pragma once

#include <stb_image.h>

#include "base/FunctionTable.h"

// Every function of the table, by its name in stb_image.
// clang-format off
#define BIVIO_IMAGE_FUNCTIONS(X) \
    X(stbi_image_free) \
    X(stbi_info_from_file) \
    X(stbi_info_from_memory) \
    X(stbi_load_from_file) \
    X(stbi_load_from_memory)
// clang-format on

namespace bivio {

BIVIO_FUNCTION_TABLE(ImageApi, BIVIO_IMAGE_FUNCTIONS);

inline constexpr int IMAGE_MODULE_VERSION = 1;

// The table, loaded on the first call; none (with one warning logged: no picture decodes)
// when the module cannot be loaded.
const ImageApi* Images();

}  // namespace bivio

// The module's entry point.
extern "C" const bivio::ImageApi* bivio_image_module();
