// Loads a folder of pictures into the picture library: every picture under its name in lower
// case, so that lookups by the chapter's (lower-cased) picture names ignore letter case.
#pragma once

#include <optional>
#include <string>
#include <unordered_map>

#include "engine/Picture.h"

namespace bivio {

class Resources;

using PictureMap = std::unordered_map<std::string, PictureRef>;

namespace PicturesLoader {
// Throws std::invalid_argument "Missing folderPath " without a folder, and
// std::runtime_error when two pictures of the folder have the same lower-cased name.
PictureMap LoadFromPath(const Resources& resources, const std::optional<std::string>& folderPath);
}  // namespace PicturesLoader

}  // namespace bivio
