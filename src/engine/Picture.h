// Decoded pictures. A `Texture` is the pixels of one image file (8-bit RGBA, rows from the top);
// a `Picture` is the part of a texture that an image shows, with its pivot and its pixels per
// UI unit. Renderers upload a texture once and recognise it again by `id`.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace bivio {

// The largest picture the app decodes: a side of at most MAX_PICTURE_SIDE pixels and at most
// MAX_PICTURE_BYTES once decoded to RGBA. A small file can claim an enormous picture; one
// beyond these is refused from its header, before any pixel is decoded.
constexpr int MAX_PICTURE_SIDE = 8192;
constexpr std::size_t MAX_PICTURE_BYTES = std::size_t(64) << 20;

// True for a picture of `width` x `height` pixels within both limits.
constexpr bool PictureWithinLimits(int width, int height) {
    return width > 0 && height > 0 && width <= MAX_PICTURE_SIDE && height <= MAX_PICTURE_SIDE &&
           std::size_t(width) * std::size_t(height) * 4 <= MAX_PICTURE_BYTES;
}

struct Texture {
    Texture();
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 4 bytes
    std::uint64_t id;                  // unique in the run
};

struct Picture {
    std::string name;
    std::shared_ptr<const Texture> texture;
    RectF rect;  // the area of the texture, in pixels
    Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100;

    // The whole texture, pivot at its centre, 100 pixels per unit.
    static std::shared_ptr<Picture> FromTexture(std::shared_ptr<const Texture> texture);
    // The size an image showing this picture takes at its native size, in UI units.
    Vec2 NativeSize() const;
};

using PictureRef = std::shared_ptr<const Picture>;

}  // namespace bivio
