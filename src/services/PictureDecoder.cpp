/*
 * Turns encoded picture bytes into an RGBA Texture through the stb functions that Images supplies.
 * The checks run from cheap to costly (length, header, limits, full decode), and the first that
 * fails returns null with its reason in the caller's string.
 */
#include "services/PictureDecoder.h"

#include <climits>

#include <fmt/format.h>

#include "services/ImageModule.h"

namespace bivio::PictureDecoder {

std::shared_ptr<Texture> Decode(std::string_view bytes, std::string name, std::string& why) {
    why.clear();
    // The decoder takes the length as an int, so a larger size could not be passed on.
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        why = "it does not decode";
        return nullptr;
    }
    const ImageApi* stb = Images();
    if (!stb) {
        why = "no picture can be decoded";
        return nullptr;
    }
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    int w = 0, h = 0, channels = 0;
    if (!stb->stbi_info_from_memory(data, length, &w, &h, &channels)) {
        why = "it does not decode";
        return nullptr;
    }
    auto tooLarge = [&] {
        why = fmt::format(
            "it is {} x {} pixels, above the largest accepted ({} pixels a side, {} MiB decoded)",
            w, h, MAX_PICTURE_SIDE, MAX_PICTURE_BYTES >> 20);
        return nullptr;
    };
    if (!PictureWithinLimits(w, h)) return tooLarge();
    int dw = 0, dh = 0;
    // The final 4 asks for four channels whatever the file holds, while `channels` receives the
    // file's own count.
    stbi_uc* pixels = stb->stbi_load_from_memory(data, length, &dw, &dh, &channels, 4);
    if (!pixels) {
        why = "it does not decode";
        return nullptr;
    }
    // Frees the decoder's buffer on every way out, including an exception while the texture is
    // built.
    std::unique_ptr<stbi_uc, void (*)(void*)> owned(pixels, stb->stbi_image_free);
    if (dw != w || dh != h || !PictureWithinLimits(dw, dh)) return tooLarge();
    auto t = std::make_shared<Texture>();
    t->name = std::move(name);
    t->width = dw;
    t->height = dh;
    // The cast makes the whole product a size_t; 100 x 50 pixels copy 20000 bytes.
    t->pixels.assign(pixels, pixels + static_cast<std::size_t>(dw) * dh * 4);
    return t;
}

}  // namespace bivio::PictureDecoder
