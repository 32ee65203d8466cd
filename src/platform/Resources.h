// The resource folder: files addressed by a path without extension ("Book/Capitolo",
// "_Common/Pix/placeholder"). "Book/" comes from an author's folder when one is set, every
// other path from the app's own resources. Paths are confined to their folder: absolute
// paths, "..", "." and empty parts are refused (with a warning) and read as missing.
#pragma once

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Picture.h"
#include "platform/ResourceError.h"

namespace bivio {

struct SoundClip;

enum class ResourceKind { Text, Picture, Sound, Settings };

class Resources {
  public:
    explicit Resources(std::filesystem::path appRoot);

    // Plays the book of an author's folder: "Book/X" is then the file X.* in `dir`.
    void SetBookFolder(std::filesystem::path dir);
    const std::filesystem::path& AppRoot() const { return appRoot; }
    const std::optional<std::filesystem::path>& BookFolder() const { return bookFolder; }

    // True when the path stays inside its resource folder.
    static bool IsSafePath(std::string_view path);
    // The file a path names for that kind of resource, if there is one.
    std::optional<std::filesystem::path> Resolve(std::string_view path, ResourceKind kind) const;
    bool Exists(std::string_view path, ResourceKind kind) const {
        return Resolve(path, kind).has_value();
    }

    // Text without a leading byte-order mark.
    std::optional<std::string> TryLoadText(std::string_view path) const;
    std::string LoadText(std::string_view path) const;
    std::shared_ptr<const Texture> TryLoadTexture(std::string_view path) const;
    PictureRef TryLoadPicture(std::string_view path) const;
    // Every picture directly in the folder, by file name; empty for a missing folder.
    // Files that do not decode are skipped with a warning.
    std::vector<PictureRef> LoadPictures(std::string_view folder) const;
    std::shared_ptr<const SoundClip> TryLoadClip(std::string_view path) const;
    // A settings record: a JSON document. One that does not parse is logged and missing.
    std::optional<nlohmann::json> TryLoadSettings(std::string_view path) const;

    // Decodes a picture file (PNG, JPEG, BMP, TGA, GIF) to RGBA; null when it does not decode.
    static std::shared_ptr<Texture> DecodeTexture(const std::filesystem::path& file,
                                                  std::string name);

  private:
    // The folder and the rest of the path, or nothing for a refused path.
    std::optional<std::pair<std::filesystem::path, std::string>> Split(std::string_view path) const;
    std::filesystem::path appRoot;
    std::optional<std::filesystem::path> bookFolder;
};

}  // namespace bivio
