/*
 * Turns resource paths without an extension into files and loads them as text, pictures, sounds or
 * JSON. A path goes first through Split, which refuses unsafe ones and picks the root folder; Find
 * then chooses a file by extension, or LoadPictures lists a whole folder. Because a link can still
 * lead out of the root, the file found is tested with Inside before its contents are used. Text
 * passes through ReadTextFile, whose status TryLoadText and LoadText reduce to an optional or an
 * exception. Pictures all end in Decode, with or without the cache in front of it.
 */
#include "services/Resources.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "base/Log.h"
#include "services/Audio.h"
#include "services/ImageModule.h"

namespace bivio {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view BOOK_PREFIX = "Book/";

// The order is a preference: Find keeps the file with the lowest index, so X.txt (0) wins over
// X.json (1). Entries must be lowercase and keep their dot, because ExtensionRank compares them
// with a lowered extension().
const std::vector<std::string>& Extensions(ResourceKind kind) {
    static const std::vector<std::string> text = {".txt", ".json", ".md", ".csv", ".xml", ".bytes"};
    static const std::vector<std::string> picture = {".png", ".jpg", ".jpeg",
                                                     ".bmp", ".tga", ".gif"};
    static const std::vector<std::string> sound = {".wav", ".ogg", ".mp3", ".flac"};
    static const std::vector<std::string> settings = {".json"};
    switch (kind) {
        case ResourceKind::Text:
            return text;
        case ResourceKind::Picture:
            return picture;
        case ResourceKind::Sound:
            return sound;
        case ResourceKind::Settings:
            return settings;
    }
    return text;
}

std::string Lower(std::string s) {
    // The unsigned char parameter matters: tolower is undefined for negative values, which plain
    // char can give for bytes above 127.
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// The rank of a file's extension in the kind's list, or -1.
int ExtensionRank(const fs::path& file, ResourceKind kind) {
    const auto& list = Extensions(kind);
    auto it = std::find(list.begin(), list.end(), Lower(file.extension().string()));
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

// True when `file`, with links resolved, lies inside `root`.
bool Inside(const fs::path& root, const fs::path& file) {
    std::error_code ec;
    // weakly_canonical accepts a tail that does not exist, so a missing file is no error here. A
    // path that cannot be resolved counts as outside.
    fs::path r = fs::weakly_canonical(root, ec);
    if (ec) return false;
    fs::path f = fs::weakly_canonical(file, ec);
    if (ec) return false;
    // Whole components are compared, not characters: /a/book holds /a/book/x but not
    // /a/bookshelf/x. The root itself counts as inside.
    auto [ri, fi] = std::mismatch(r.begin(), r.end(), f.begin(), f.end());
    return ri == r.end();
}

}  // namespace

Resources::Resources(fs::path root) : appRoot(std::move(root)) {}

void Resources::SetBookFolder(fs::path dir) {
    bookFolder = std::move(dir);
}

bool Resources::IsSafePath(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    // A NUL would end the name early once it is passed on as a C string, so the file opened would
    // not be the one checked.
    if (path.find('\\') != std::string_view::npos || path.find(':') != std::string_view::npos ||
        path.find('\0') != std::string_view::npos)
        return false;
    std::size_t start = 0;
    // The bound is <= so that the empty part after a trailing slash is looked at as well.
    while (start <= path.size()) {
        std::size_t slash = path.find('/', start);
        std::string_view part = path.substr(
            start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        // A trailing slash names a folder ("Book/Pix/"); any other empty part is refused.
        bool last = slash == std::string_view::npos;
        // For "Book/Pix/" the last round has start 9, equal to the size, and passes. For "Book//X"
        // the empty part at 5 is followed by another slash, so it is not the last and the path is
        // refused.
        if (part.empty() && !(last && start == path.size() && start > 0)) return false;
        if (part == "." || part == "..") return false;
        if (last) break;
        start = slash + 1;
    }
    return true;
}

std::optional<std::pair<fs::path, std::string>> Resources::Split(std::string_view path) const {
    if (!IsSafePath(path)) {
        Log::Warning("Refused resource path \"{}\"", path);
        return std::nullopt;
    }
    // With a book folder set, "Book/Capitolo" gives that folder and "Capitolo"; without one, it
    // gives appRoot and the whole path. The slash in the prefix keeps "Bookshelf/X" in appRoot.
    if (bookFolder && path.starts_with(BOOK_PREFIX))
        return std::make_pair(*bookFolder, std::string(path.substr(BOOK_PREFIX.size())));
    // LoadPictures strips trailing slashes, so the book folder itself arrives here as "Book",
    // which the prefix test does not match.
    if (bookFolder && path == "Book") return std::make_pair(*bookFolder, std::string());
    return std::make_pair(appRoot, std::string(path));
}

std::optional<fs::path> Resources::Find(const fs::path& root, const std::string& rest,
                                        ResourceKind kind, bool regularOnly) {
    fs::path rel(rest);
    fs::path dir = root / rel.parent_path();
    std::string stem = rel.filename().string();
    // A path ending in a slash names a folder and has no file name to look for.
    if (stem.empty()) return std::nullopt;
    std::error_code ec;
    std::optional<fs::path> best;
    int bestRank = 0;
    // A folder that is missing or cannot be listed sets ec and ends the loop, so it reads as no
    // match rather than throwing.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& p = it->path();
        // Only the last extension is taken off: "a.b.txt" is found as "a.b", not as "a". The case
        // of the stem counts, unlike that of the extension.
        if (p.stem().string() != stem) continue;
        if (regularOnly && !it->is_regular_file(ec)) continue;
        int rank = ExtensionRank(p, kind);
        // A lower rank replaces the best so far: .png (0) takes over from .jpg (1). On equal ranks
        // the first one listed stays.
        if (rank < 0 || (best && rank >= bestRank)) continue;
        best = p;
        bestRank = rank;
    }
    return best;
}

std::optional<fs::path> Resources::Resolve(std::string_view path, ResourceKind kind) const {
    auto split = Split(path);
    if (!split) return std::nullopt;
    auto& [root, rest] = *split;
    auto best = Find(root, rest, kind, true);
    // Only the winner is tested. If it links out of the root the path is refused, even when a file
    // of a lower preference lies inside.
    if (best && !Inside(root, *best)) {
        Log::Warning("Refused resource path \"{}\"", path);
        return std::nullopt;
    }
    return best;
}

TextFileRead Resources::ReadTextFile(const fs::path& file, std::size_t maxBytes,
                                     const fs::path& root, bool mapLarge) {
    using Status = TextFileRead::Status;
    TextFileRead read;
    read.file = file;
    read.limit = maxBytes;
    // Drops partly read text, so a failed result never carries bytes; file and limit stay set for
    // the caller's message.
    auto fail = [&](Status status) {
        read.status = status;
        read.text.clear();
        return read;
    };
    std::error_code ec;
    // Links are followed: a link to a regular file inside the folder reads as that file.
    fs::file_status status = fs::status(file, ec);
    // Tested before ec, since a missing file can set ec too and would then be reported as FAILED.
    if (status.type() == fs::file_type::not_found) return fail(Status::MISSING);
    if (ec) return fail(Status::FAILED);
    // Comes before the type test, so a link to a device outside the root is reported as OUTSIDE.
    if (!root.empty() && !Inside(root, file)) return fail(Status::OUTSIDE);
    if (!fs::is_regular_file(status)) return fail(Status::NOT_A_FILE);
    // Opened without waiting (a file swapped for a pipe meanwhile opens at once) and looked
    // at again through the open file, which is what is read.
    int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return fail(errno == ENOENT ? Status::MISSING : Status::FAILED);
    // Closes the descriptor on every return below.
    struct FdCloser {
        int fd;
        ~FdCloser() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0) return fail(Status::FAILED);
    if (!S_ISREG(info.st_mode)) return fail(Status::NOT_A_FILE);
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        read.size = static_cast<std::uintmax_t>(info.st_size);
        return fail(Status::TOO_LARGE);
    }
    // When mapping gives nothing, control falls through to the ordinary read.
    if (mapLarge && static_cast<std::uintmax_t>(info.st_size) >= MAP_FROM) {
        read.mapped = MappedFile::Map(fd, static_cast<std::size_t>(info.st_size), file);
        if (read.mapped) {
            read.status = Status::OK;
            return read;
        }
    }
    // One byte more than the limit is asked for, so a file that grew since is caught too.
    const std::size_t cap = maxBytes < SIZE_MAX ? maxBytes + 1 : maxBytes;
    // The spare byte lets the loop meet the end of the file without growing the buffer: 100 bytes
    // with a limit of 1000 get 101, one read fills 100 and the next returns 0. With a limit of
    // 100, a file grown to 150 stops at 101 and is TOO_LARGE.
    read.text.resize(std::min<std::size_t>(static_cast<std::size_t>(info.st_size) + 1, cap));
    std::size_t got = 0;
    for (;;) {
        if (got == read.text.size()) {
            // A full buffer below the cap means the file grew, so more room is made: 101 bytes
            // become 4298, or the cap if that is smaller.
            if (read.text.size() >= cap) break;
            read.text.resize(std::min(cap, read.text.size() * 2 + 4096));
        }
        ssize_t n = ::read(fd, read.text.data() + got, read.text.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail(Status::FAILED);
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    if (got > maxBytes) {
        read.size = got;
        return fail(Status::TOO_LARGE);
    }
    read.text.resize(got);
    read.status = Status::OK;
    return read;
}

TextFileRead Resources::ReadText(std::string_view path, std::size_t maxBytes) const {
    auto split = Split(path);
    if (!split) return {};
    auto& [root, rest] = *split;
    auto file = Find(root, rest, ResourceKind::Text, false);
    // The default result is MISSING with no file, the same as for a refused path.
    if (!file) return {};
    // mapLarge stays false, so the bytes are always in `text`; TryLoadText relies on this when it
    // edits and moves that member.
    TextFileRead read = ReadTextFile(*file, maxBytes, root);
    if (read.status == TextFileRead::Status::OUTSIDE)
        Log::Warning("Refused resource path \"{}\"", path);
    return read;
}

std::optional<std::string> Resources::TryLoadText(std::string_view path) const {
    TextFileRead read = ReadText(path, SIZE_MAX);
    if (read.status != TextFileRead::Status::OK) return std::nullopt;
    if (read.text.starts_with("\xEF\xBB\xBF")) read.text.erase(0, 3);
    // A member of a local is not moved implicitly; without std::move the whole text would be
    // copied.
    return std::move(read.text);
}

std::string Resources::LoadText(std::string_view path) const {
    auto text = TryLoadText(path);
    // The one exception covers a refused path, a folder and a failed read as well as a missing
    // file.
    if (!text) throw ResourceError(std::string(path));
    return std::move(*text);
}

namespace {

enum class Decoding { Decoded, Unreadable, TooLarge };

// Reads the size from the header first and decodes only a picture within the limits, from
// the same open file.
Decoding Decode(const fs::path& file, std::string name, std::shared_ptr<Texture>& out, int& w,
                int& h) {
    // Reset first, so that every early return leaves a null texture.
    out = nullptr;
    w = h = 0;
    const ImageApi* stb = Images();
    if (!stb) return Decoding::Unreadable;
    std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(file.c_str(), "rb"), &std::fclose);
    if (!f) return Decoding::Unreadable;
    int channels = 0;
    // stb_image puts the file position back after reading the header, so the load below starts
    // from the same place. w and h also serve the TooLarge message.
    if (!stb->stbi_info_from_file(f.get(), &w, &h, &channels)) return Decoding::Unreadable;
    if (!PictureWithinLimits(w, h)) return Decoding::TooLarge;
    int dw = 0, dh = 0;
    // The 4 asks for RGBA whatever the file holds, so the buffer has width x height x 4 bytes;
    // `channels` only tells the file's own count.
    stbi_uc* data = stb->stbi_load_from_file(f.get(), &dw, &dh, &channels, 4);
    if (!data) return Decoding::Unreadable;
    std::unique_ptr<stbi_uc, void (*)(void*)> owned(data, stb->stbi_image_free);
    // The load reads the header anew, so a file altered between the two calls is caught here.
    if (dw != w || dh != h || !PictureWithinLimits(dw, dh)) return Decoding::TooLarge;
    auto t = std::make_shared<Texture>();
    t->name = std::move(name);
    t->width = dw;
    t->height = dh;
    // The cast makes the product a size_t; as int, 32768 x 16384 x 4 would already overflow.
    t->pixels.assign(data, data + static_cast<std::size_t>(dw) * dh * 4);
    out = std::move(t);
    return Decoding::Decoded;
}

// Decodes, or logs why not under the name the picture was asked for by.
std::shared_ptr<Texture> DecodeOrWarn(const fs::path& file, std::string name,
                                      std::string_view shownAs) {
    std::shared_ptr<Texture> t;
    int w = 0, h = 0;
    switch (Decode(file, std::move(name), t, w, h)) {
        case Decoding::Decoded:
            break;
        case Decoding::Unreadable:
            Log::Warning("Picture \"{}\" does not decode", shownAs);
            break;
        case Decoding::TooLarge:
            Log::Warning(
                "Picture \"{}\" is {} x {} pixels, above the largest accepted ({} pixels a side, "
                "{} MiB decoded): not loaded",
                shownAs, w, h, MAX_PICTURE_SIDE, MAX_PICTURE_BYTES >> 20);
            break;
    }
    return t;
}

}  // namespace

std::shared_ptr<Texture> Resources::DecodeTexture(const fs::path& file, std::string name) {
    std::shared_ptr<Texture> t;
    int w = 0, h = 0;
    // The result is dropped: callers get null without a reason or a log line. No root is checked,
    // since the file is given directly.
    Decode(file, std::move(name), t, w, h);
    return t;
}

std::shared_ptr<const Texture> Resources::TryLoadTexture(std::string_view path) const {
    auto split = Split(path);
    if (!split) return nullptr;
    // Keyed by where the path leads, so that another book folder never sees this one's.
    const fs::path where = split->first / split->second;
    // The second argument is the folder Find searches. The result tells a path without a file
    // (both members empty) from a picture that does not decode (file set, texture null).
    return pictures->Get(where.string(), where.parent_path(), [&] {
        PictureCache::Found found;
        found.file = Resolve(path, ResourceKind::Picture);
        if (found.file)
            found.texture = DecodeOrWarn(*found.file, found.file->stem().string(), path);
        return found;
    });
}

PictureRef Resources::TryLoadPicture(std::string_view path) const {
    auto t = TryLoadTexture(path);
    if (!t) return nullptr;
    return Picture::FromTexture(std::move(t));
}

std::vector<PictureRef> Resources::LoadPictures(std::string_view folder) const {
    std::vector<PictureRef> out;
    std::string f(folder);
    while (!f.empty() && f.back() == '/') f.pop_back();
    // A path of slashes alone is stripped to nothing; the original is passed instead, so that
    // Split refuses it and logs it as given.
    auto split = Split(f.empty() ? std::string_view(folder) : std::string_view(f));
    if (!split) return out;
    fs::path dir = split->first / split->second;
    std::error_code ec;
    if (!fs::exists(dir, ec)) return out;
    // A folder, or a picture in it, that links out of the resource folder is not read.
    if (!Inside(split->first, dir)) {
        Log::Warning("Refused resource path \"{}\"", f);
        return out;
    }
    // Unlike Find, this takes every picture extension: a.png and a.jpg are both loaded.
    std::vector<fs::path> files;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && ExtensionRank(it->path(), ResourceKind::Picture) >= 0)
            files.push_back(it->path());
    // Directory order is unspecified, so sorting fixes it. The order is by characters: "10.png"
    // comes before "2.png".
    std::sort(files.begin(), files.end());
    for (auto& file : files) {
        std::string shown = file.filename().string();
        // is_regular_file follows links, so a file listed in the folder may still lie elsewhere.
        if (!Inside(split->first, file)) {
            Log::Warning("Refused resource path \"{}/{}\"", f, shown);
            continue;
        }
        if (auto t = DecodeOrWarn(file, file.stem().string(), shown))
            out.push_back(Picture::FromTexture(std::move(t)));
    }
    return out;
}

std::shared_ptr<const SoundClip> Resources::TryLoadClip(std::string_view path) const {
    auto file = Resolve(path, ResourceKind::Sound);
    if (!file) return nullptr;
    auto clip = std::make_shared<SoundClip>();
    clip->name = file->stem().string();
    // Only the location is recorded; no sound data is read here.
    clip->file = *file;
    return clip;
}

std::optional<nlohmann::json> Resources::TryLoadSettings(std::string_view path) const {
    auto file = Resolve(path, ResourceKind::Settings);
    if (!file) return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    // With exceptions off, bad input gives a discarded value instead of a throw. A file that
    // cannot be opened reads as empty input and ends the same way.
    auto json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded()) {
        Log::Warning("Settings \"{}\" are not valid JSON", path);
        return std::nullopt;
    }
    return json;
}

}  // namespace bivio
