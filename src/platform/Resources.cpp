/*
 * Turns resource paths without extension into files and loads them as text, textures, sound clips
 * or JSON. Split checks the path and picks the root folder, Resolve finds the best matching file
 * there, and the loaders read it. LoadPictures lists a folder itself instead of using Resolve, so
 * it repeats the check against links that leave the root. What cannot be found or read comes back
 * empty or null, except from LoadText, which throws.
 */
#include "platform/Resources.h"

#include <stb_image.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/Audio.h"
#include "platform/Log.h"

namespace bivio {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view BOOK_PREFIX = "Book/";

// The order is a precedence: when several files share a stem, Resolve takes the extension listed
// first, so map.png (rank 0) beats map.jpg (rank 1). Entries must be lower case, because
// ExtensionRank lowers the file's extension before comparing.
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
    // The parameter is unsigned char because std::tolower is undefined for negative values, which
    // bytes above 127 can be as plain char.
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
    // The weak form also accepts a path whose last parts do not exist. An error on either path
    // counts as outside.
    fs::path r = fs::weakly_canonical(root, ec);
    if (ec) return false;
    fs::path f = fs::weakly_canonical(file, ec);
    if (ec) return false;
    auto [ri, fi] = std::mismatch(r.begin(), r.end(), f.begin(), f.end());
    // Paths are compared part by part, not as strings: with root /a/book, /a/book/x runs through
    // the whole root and is inside, while /a/bookmarks stops at the second name and is not.
    return ri == r.end();
}

}  // namespace

Resources::Resources(fs::path root) : appRoot(std::move(root)) {}

void Resources::SetBookFolder(fs::path dir) {
    bookFolder = std::move(dir);
}

// Looks only at the spelling and never touches the disk; links are left to Inside.
bool Resources::IsSafePath(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    if (path.find('\\') != std::string_view::npos || path.find(':') != std::string_view::npos ||
        path.find('\0') != std::string_view::npos)
        return false;
    std::size_t start = 0;
    // `<=` gives a trailing slash one more round: "Book/Pix/" has 9 characters, so the last round
    // starts at 9 with an empty part, which is accepted. In "a//b" the empty part at 2 is followed
    // by another slash and is refused.
    while (start <= path.size()) {
        std::size_t slash = path.find('/', start);
        std::string_view part = path.substr(
            start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        // A trailing slash names a folder ("Book/Pix/"); any other empty part is refused.
        bool last = slash == std::string_view::npos;
        if (part.empty() && !(last && start == path.size() && start > 0)) return false;
        if (part == "." || part == "..") return false;
        if (last) break;
        start = slash + 1;
    }
    return true;
}

// With a book folder set, "Book/Pix/map" gives that folder and "Pix/map"; without one it gives the
// app root and the whole path. Callers join the two and need the root separately for Inside.
std::optional<std::pair<fs::path, std::string>> Resources::Split(std::string_view path) const {
    if (!IsSafePath(path)) {
        Log::Warning("Refused resource path \"{}\"", path);
        return std::nullopt;
    }
    if (bookFolder && path.starts_with(BOOK_PREFIX))
        return std::make_pair(*bookFolder, std::string(path.substr(BOOK_PREFIX.size())));
    // LoadPictures strips trailing slashes, so the book folder itself arrives here as "Book",
    // without the prefix's slash.
    if (bookFolder && path == "Book") return std::make_pair(*bookFolder, std::string());
    return std::make_pair(appRoot, std::string(path));
}

std::optional<fs::path> Resources::Resolve(std::string_view path, ResourceKind kind) const {
    auto split = Split(path);
    if (!split) return std::nullopt;
    auto& [root, rest] = *split;
    fs::path rel(rest);
    fs::path dir = root / rel.parent_path();
    // The whole last part is compared with each file's stem, so a name may contain dots: "a.b"
    // finds a.b.txt.
    std::string stem = rel.filename().string();
    // A path ending in a slash names a folder, not a file.
    if (stem.empty()) return std::nullopt;
    std::error_code ec;
    std::optional<fs::path> best;
    int bestRank = 0;
    // A missing folder only sets `ec`, so the loop does not run and the result is empty.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& p = it->path();
        if (p.stem().string() != stem || !it->is_regular_file(ec)) continue;
        int rank = ExtensionRank(p, kind);
        // On equal rank, as with map.png and map.PNG, the file listed first stays.
        if (rank < 0 || (best && rank >= bestRank)) continue;
        best = p;
        bestRank = rank;
    }
    // Only the winner is checked; if it links outside, the path is refused and no lower-ranked
    // file takes its place.
    if (best && !Inside(root, *best)) {
        Log::Warning("Refused resource path \"{}\"", path);
        return std::nullopt;
    }
    return best;
}

std::optional<std::string> Resources::TryLoadText(std::string_view path) const {
    auto file = Resolve(path, ResourceKind::Text);
    if (!file) return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    std::string text = s.str();
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    return text;
}

// For text the caller cannot do without: a path that yields none throws a ResourceError carrying
// it.
std::string Resources::LoadText(std::string_view path) const {
    auto text = TryLoadText(path);
    if (!text) throw ResourceError(std::string(path));
    return std::move(*text);
}

namespace {

enum class Decoding { Decoded, Unreadable, TooLarge };

// Reads the size from the header first and decodes only a picture within the limits, from
// the same open file.
Decoding Decode(const fs::path& file, std::string name, std::shared_ptr<Texture>& out, int& w,
                int& h) {
    out = nullptr;
    w = h = 0;
    // Closes the file on every return below; the deleter is not called for a null pointer.
    std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(file.c_str(), "rb"), &std::fclose);
    if (!f) return Decoding::Unreadable;
    int channels = 0;
    // stb_image puts the file position back after reading the header, so the load below starts
    // from the same place.
    if (!stbi_info_from_file(f.get(), &w, &h, &channels)) return Decoding::Unreadable;
    // Comes before decoding, so an oversized picture never gets its pixels allocated. `w` and `h`
    // keep the header's size for the warning.
    if (!PictureWithinLimits(w, h)) return Decoding::TooLarge;
    int dw = 0, dh = 0;
    // The 4 asks for RGBA whatever the file holds, which the pixel count below relies on.
    stbi_uc* data = stbi_load_from_file(f.get(), &dw, &dh, &channels, 4);
    if (!data) return Decoding::Unreadable;
    std::unique_ptr<stbi_uc, void (*)(void*)> owned(data, &stbi_image_free);
    // The decoded size must match the header that passed the limit check.
    if (dw != w || dh != h || !PictureWithinLimits(dw, dh)) return Decoding::TooLarge;
    auto t = std::make_shared<Texture>();
    t->name = std::move(name);
    t->width = dw;
    t->height = dh;
    // The cast makes the whole product std::size_t instead of int; 100 x 50 pixels take 20000
    // bytes.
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

// Unlike DecodeOrWarn, drops the reason for a failure: the caller gets null and nothing is logged.
std::shared_ptr<Texture> Resources::DecodeTexture(const fs::path& file, std::string name) {
    std::shared_ptr<Texture> t;
    int w = 0, h = 0;
    Decode(file, std::move(name), t, w, h);
    return t;
}

std::shared_ptr<const Texture> Resources::TryLoadTexture(std::string_view path) const {
    auto file = Resolve(path, ResourceKind::Picture);
    if (!file) return nullptr;
    return DecodeOrWarn(*file, file->stem().string(), path);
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
    // If only slashes were given, the original goes to Split, which refuses and logs it.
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
    std::vector<fs::path> files;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && ExtensionRank(it->path(), ResourceKind::Picture) >= 0)
            files.push_back(it->path());
    // Directory order is unspecified, so sorting makes the result repeatable. Names compare as
    // text: 10.png comes before 2.png.
    std::sort(files.begin(), files.end());
    for (auto& file : files) {
        std::string shown = file.filename().string();
        // Checked per file, since a regular file in the listing may be a link to one elsewhere. A
        // refused file is skipped and the rest still load.
        if (!Inside(split->first, file)) {
            Log::Warning("Refused resource path \"{}/{}\"", f, shown);
            continue;
        }
        if (auto t = DecodeOrWarn(file, file.stem().string(), shown))
            out.push_back(Picture::FromTexture(std::move(t)));
    }
    return out;
}

// Does not open the sound: the clip only records its name and file, so a damaged file is not
// noticed here.
std::shared_ptr<const SoundClip> Resources::TryLoadClip(std::string_view path) const {
    auto file = Resolve(path, ResourceKind::Sound);
    if (!file) return nullptr;
    auto clip = std::make_shared<SoundClip>();
    clip->name = file->stem().string();
    clip->file = *file;
    return clip;
}

std::optional<nlohmann::json> Resources::TryLoadSettings(std::string_view path) const {
    auto file = Resolve(path, ResourceKind::Settings);
    if (!file) return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    // The false turns off exceptions, so bad input comes back as a discarded value, tested next.
    auto json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded()) {
        Log::Warning("Settings \"{}\" are not valid JSON", path);
        return std::nullopt;
    }
    return json;
}

}  // namespace bivio
