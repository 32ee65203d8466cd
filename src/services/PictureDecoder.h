// Pictures that come as bytes rather than files (a download): decoded with stb_image within
// the same limits as the book's pictures, the size read from the header before any pixel.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/Picture.h"

namespace bivio::PictureDecoder {

// The picture in `bytes` as RGBA, or null with `why` saying what is wrong with it.
std::shared_ptr<Texture> Decode(std::string_view bytes, std::string name, std::string& why);

}  // namespace bivio::PictureDecoder
