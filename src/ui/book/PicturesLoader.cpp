/*
 * Builds the map from lower-cased name to picture for one folder, or throws without returning a
 * partly filled one.
 */
#include "ui/book/PicturesLoader.h"

#include <stdexcept>

#include "base/Utf8.h"
#include "services/Resources.h"

namespace bivio {

PictureMap PicturesLoader::LoadFromPath(const Resources& resources,
                                        const std::optional<std::string>& folderPath) {
    if (!folderPath) throw std::invalid_argument("Missing folderPath ");
    PictureMap pictures;
    for (const PictureRef& picture : resources.LoadPictures(*folderPath)) {
        std::string name = Utf8::ToLower(picture->name);
        // `emplace` reports false when the name is taken, so "Map" and "map" in one folder stop
        // the load.
        if (!pictures.emplace(name, picture).second)
            throw std::runtime_error("Two pictures of " + *folderPath + " are named \"" + name +
                                     "\"");
    }
    return pictures;
}

}  // namespace bivio
