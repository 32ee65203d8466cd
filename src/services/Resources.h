// The resource folder: files addressed by a path without extension ("Book/Capitolo",
// "_Common/Pix/placeholder"). "Book/" comes from an author's folder when one is set, every
// other path from the app's own resources. Paths are confined to their folder: absolute
// paths, "..", "." and empty parts are refused (with a warning) and read as missing.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/MappedFile.h"
#include "engine/Picture.h"
#include "services/PictureCache.h"
#include "services/ResourceError.h"

namespace bivio {

struct SoundClip;

enum class ResourceKind { Text, Picture, Sound, Settings };

// What reading a text file gave (Resources::ReadTextFile).
struct TextFileRead {
    enum class Status {
        OK,
        MISSING,
        NOT_A_FILE,  // a folder, a pipe, a device…: never read
        TOO_LARGE,   // beyond the size asked for: never read
        OUTSIDE,     // a link to a file out of the folder it is read from
        FAILED,      // there, but reading it failed
    };
    Status status = Status::MISSING;
    // The file looked for; empty when the path named none.
    std::filesystem::path file;
    // OK: the file's bytes as they are (no byte-order mark dropped, no check of encoding),
    // in `text`, or in `mapped` when the file was mapped (see ReadTextFile).
    std::string text;
    std::shared_ptr<const MappedFile> mapped;
    // TOO_LARGE: how large the file is, and the most that was asked for.
    std::uintmax_t size = 0;
    std::uintmax_t limit = 0;

    // OK: the bytes, wherever they are kept.
    std::string_view Text() const { return mapped ? mapped->Text() : std::string_view(text); }
};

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

    // The text file a path names, read with ReadTextFile inside its resource folder. Text
    // resources include files that are no regular files, so that reading refuses them by
    // name instead of taking them for missing.
    TextFileRead ReadText(std::string_view path, std::size_t maxBytes) const;
    // Text without a leading byte-order mark; none unless ReadText reads it.
    std::optional<std::string> TryLoadText(std::string_view path) const;
    std::string LoadText(std::string_view path) const;
    // A picture by path, decoded once and then kept in the picture cache (see PictureCache)
    // while its file is unchanged; one that is missing or does not decode is none.
    std::shared_ptr<const Texture> TryLoadTexture(std::string_view path) const;
    PictureRef TryLoadPicture(std::string_view path) const;
    // The decoded pictures kept for TryLoadTexture and TryLoadPicture (LoadPictures and
    // DecodeTexture always decode: their callers keep what they get).
    PictureCache& Pictures() const { return *pictures; }
    // Every picture directly in the folder, by file name; empty for a missing folder.
    // Files that do not decode are skipped with a warning.
    std::vector<PictureRef> LoadPictures(std::string_view folder) const;
    std::shared_ptr<const SoundClip> TryLoadClip(std::string_view path) const;
    // A settings record: a JSON document. One that does not parse is logged and missing.
    std::optional<nlohmann::json> TryLoadSettings(std::string_view path) const;

    // Reads a text file whole, the one way the book's files are read by the player and by
    // the author's tools alike: only a regular file (a pipe, a device or a folder is refused
    // and never read, so reading cannot block or run without end), of at most `maxBytes`
    // bytes, checked before reading; with a `root`, only a file that lies inside it once
    // links are resolved. With `mapLarge`, a file of at least MAP_FROM bytes is mapped
    // instead of read (see MappedFile: for the command-line tools only).
    static TextFileRead ReadTextFile(const std::filesystem::path& file, std::size_t maxBytes,
                                     const std::filesystem::path& root = {}, bool mapLarge = false);
    static constexpr std::size_t MAP_FROM = 256 * 1024;

    // Decodes a picture file (PNG, JPEG, BMP, TGA, GIF) to RGBA; null when it does not decode.
    static std::shared_ptr<Texture> DecodeTexture(const std::filesystem::path& file,
                                                  std::string name);

  private:
    // The folder and the rest of the path, or nothing for a refused path.
    std::optional<std::pair<std::filesystem::path, std::string>> Split(std::string_view path) const;
    // The best file for `rest` under `root` (no containment check); with `regularOnly`,
    // regular files only.
    static std::optional<std::filesystem::path> Find(const std::filesystem::path& root,
                                                     const std::string& rest, ResourceKind kind,
                                                     bool regularOnly);
    std::filesystem::path appRoot;
    std::optional<std::filesystem::path> bookFolder;
    // Shared by copies: the cache is keyed by the folder a path resolves in.
    std::shared_ptr<PictureCache> pictures = std::make_shared<PictureCache>();
};

}  // namespace bivio
