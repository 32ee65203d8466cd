/*
 * Swaps the template's plain fill for the book's background picture, once, on waking.
 */
#include "ui/book/Background.h"

#include "engine/Engine.h"
#include "services/EngineServices.h"
#include "services/Resources.h"

namespace bivio {

void Background::Awake() {
    background = GetComponent<Image>();
    if (auto* image = background.Get())
        if (PictureRef picture = GetResources(GetEngine()).TryLoadPicture(PATH)) {
            // White replaces the template's paper colour only when a picture has loaded.
            image->picture = std::move(picture);
            image->color = Color::White();
        }
}

}  // namespace bivio
