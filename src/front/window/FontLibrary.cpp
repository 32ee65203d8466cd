#include "front/window/FontLibrary.h"

#include <fontconfig/fontconfig.h>
#include <imgui.h>
#include <imgui_freetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "base/Log.h"

namespace bivio {

namespace {

// The sizes baked: every whole pixel size in this range (a size is drawn at exactly the size
// it was baked at, on whole pixels, so that every renderer draws the same glyphs).
constexpr int SMALLEST_PIXELS = 6;
constexpr int LARGEST_PIXELS = 160;
// Above this size only the Latin-1 letters are baked, to keep the atlas small.
constexpr float LARGE_PIXELS = 60;

// Italian text with its typographic punctuation, and the Latin letters of names.
const ImWchar TEXT_RANGES[] = {0x0020, 0x007E, 0x00A0, 0x017F, 0x2010, 0x2027, 0x2030,
                               0x203A, 0x20AC, 0x20AC, 0x2122, 0x2122, 0};
const ImWchar LARGE_RANGES[] = {0x0020, 0x007E, 0x00A0, 0x00FF, 0x2013, 0x2014,
                                0x2018, 0x201E, 0x2026, 0x2026, 0};

struct Match {
    std::string file;
    std::string family;
    int weight = 0;
    int slant = 0;
};

Match MatchFont(const std::string& family, int weight, int slant) {
    Match out;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, weight);
    FcPatternAddInteger(pattern, FC_SLANT, slant);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return out;
    FcChar8* s = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &s) == FcResultMatch) out.file = (const char*)s;
    if (FcPatternGetString(match, FC_FAMILY, 0, &s) == FcResultMatch) out.family = (const char*)s;
    FcPatternGetInteger(match, FC_WEIGHT, 0, &out.weight);
    FcPatternGetInteger(match, FC_SLANT, 0, &out.slant);
    FcPatternDestroy(match);
    return out;
}

std::vector<unsigned char> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

FontFiles FindSerifFonts(const std::vector<std::string>& families) {
    static constexpr int WEIGHTS[] = {FC_WEIGHT_REGULAR, FC_WEIGHT_BOLD, FC_WEIGHT_REGULAR,
                                      FC_WEIGHT_BOLD};
    static constexpr int SLANTS[] = {FC_SLANT_ROMAN, FC_SLANT_ROMAN, FC_SLANT_ITALIC,
                                     FC_SLANT_ITALIC};
    if (!FcInit()) return {};
    // Nothing else in the app uses fontconfig: let it go once the files are known.
    struct Finish {
        ~Finish() { FcFini(); }
    } finish;
    for (const auto& family : families) {
        FontFiles found{family, {}};
        bool complete = true;
        for (int i = 0; i < 4 && complete; ++i) {
            Match m = MatchFont(family, WEIGHTS[i], SLANTS[i]);
            // fontconfig always answers; only a face of the asked family and style counts.
            bool bold = m.weight >= FC_WEIGHT_DEMIBOLD;
            bool italic = m.slant != FC_SLANT_ROMAN;
            complete = !m.file.empty() && m.family == family && bold == (i & 1) &&
                       italic == ((i & 2) != 0);
            found.files[i] = m.file;
        }
        if (complete) return found;
    }
    FontFiles any{"serif", {}};
    for (int i = 0; i < 4; ++i) any.files[i] = MatchFont("serif", WEIGHTS[i], SLANTS[i]).file;
    if (any.files[0].empty()) any.family.clear();
    return any;
}

FontLibrary::FontLibrary(FontFiles f) : files(std::move(f)) {
    if (files.family.empty()) Log::Warning("No serif font found; the book text uses the default");
    for (int i = 0; i < 4; ++i) {
        if (!files.files[i].empty()) data[i] = ReadFile(files.files[i]);
        if (data[i].empty() && i > 0) data[i] = data[0];  // a missing style falls back to regular
    }
}

int FontLibrary::Bucket(float pixelSize) {
    return std::clamp(int(std::lround(pixelSize)), SMALLEST_PIXELS, LARGEST_PIXELS);
}

float FontLibrary::BakedSize(float pixelSize) {
    return float(Bucket(pixelSize));
}

ImFont* FontLibrary::Get(bool bold, bool italic, float pixelSize) {
    int style = (bold ? 1 : 0) | (italic ? 2 : 0);
    if (data[style].empty()) return fallback;
    Key key{style, Bucket(pixelSize)};
    if (auto it = baked.find(key); it != baked.end()) return it->second;
    if (!wanted.count(key)) {
        wanted.insert(key);
        pending.insert(key);
    }
    // Until the next rebuild: the nearest size baked for this style.
    ImFont* best = fallback;
    int bestDistance = LARGEST_PIXELS + 1;
    for (auto& [k, font] : baked) {
        if (k.first != style) continue;
        int d = std::abs(k.second - key.second);
        if (d < bestDistance) bestDistance = d, best = font;
    }
    return best;
}

void FontLibrary::Rebuild(ImFontAtlas& atlas, float overlayPixels) {
    atlas.Clear();
    atlas.FontBuilderIO = ImGuiFreeType::GetBuilderForFreeType();
    atlas.FontBuilderFlags = ImGuiFreeTypeBuilderFlags_LightHinting;
    ImFontConfig overlay;
    overlay.SizePixels = std::round(overlayPixels);
    fallback = atlas.AddFontDefault(&overlay);
    baked.clear();
    for (const Key& key : wanted) {
        auto& bytes = data[key.first];
        ImFontConfig cfg;
        cfg.FontDataOwnedByAtlas = false;  // we keep the file's bytes for the next rebuild
        cfg.OversampleH = cfg.OversampleV = 1;
        // Whole-pixel advances: the glyphs of a word stand on whole pixels.
        cfg.PixelSnapH = true;
        float px = float(key.second);
        baked[key] = atlas.AddFontFromMemoryTTF(bytes.data(), int(bytes.size()), px, &cfg,
                                                px > LARGE_PIXELS ? LARGE_RANGES : TEXT_RANGES);
    }
    atlas.Build();
    pending.clear();
    ++generation;
}

}  // namespace bivio
