#include "engine/Picture.h"

#include <atomic>

namespace bivio {

namespace {
std::atomic<std::uint64_t> nextTextureId{1};
// UI units per picture pixel at 100 pixels per unit, as the screens' templates expect.
constexpr float REFERENCE_PIXELS_PER_UNIT = 100;
}  // namespace

Texture::Texture() : id(nextTextureId++) {}

std::shared_ptr<Picture> Picture::FromTexture(std::shared_ptr<const Texture> texture) {
    auto p = std::make_shared<Picture>();
    if (!texture) return p;
    p->name = texture->name;
    p->rect = {0, 0, static_cast<float>(texture->width), static_cast<float>(texture->height)};
    p->texture = std::move(texture);
    return p;
}

Vec2 Picture::NativeSize() const {
    float k = pixelsPerUnit > 0 ? REFERENCE_PIXELS_PER_UNIT / pixelsPerUnit : 1;
    return {rect.width * k, rect.height * k};
}

}  // namespace bivio
