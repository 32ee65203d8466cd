// The book's serif in its four styles, found through fontconfig and baked into the ImGui font
// atlas at the whole pixel sizes the screens ask for, with whole-pixel advances. A size not
// baked yet is served by the nearest baked one for that frame and baked before the next
// (`Rebuild`).
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

struct ImFont;
struct ImFontAtlas;

namespace bivio {

struct FontFiles {
    std::string family;                // the family found, empty when none was
    std::array<std::string, 4> files;  // regular, bold, italic, bold italic
};

// Looks the families up in order and takes the first with all four styles; then settles for
// whatever fontconfig offers as "serif". Missing styles stay empty.
FontFiles FindSerifFonts(const std::vector<std::string>& families = {
                             "Liberation Serif", "DejaVu Serif", "EB Garamond"});

class FontLibrary {
  public:
    explicit FontLibrary(FontFiles files = FindSerifFonts());

    const FontFiles& Files() const { return files; }

    // The font to draw a style at `pixelSize` pixels; never null after the first `Rebuild`.
    ImFont* Get(bool bold, bool italic, float pixelSize);

    // Sizes asked for since the last rebuild that the atlas lacks.
    bool NeedsRebuild() const { return !pending.empty(); }

    // Clears `atlas` and bakes the overlay's default font at `overlayPixels` and every size
    // asked for so far. Fonts handed out before are invalid afterwards.
    void Rebuild(ImFontAtlas& atlas, float overlayPixels);

    // Counts rebuilds, so cached measurements know when to measure again.
    std::uint32_t Generation() const { return generation; }

    // The pixel size a size is baked and drawn at: the nearest whole one (within the
    // smallest and the largest baked).
    static float BakedSize(float pixelSize);

  private:
    using Key = std::pair<int, int>;  // style index, pixel size
    static int Bucket(float pixelSize);

    FontFiles files;
    std::array<std::vector<unsigned char>, 4> data;
    std::set<Key> wanted;
    std::set<Key> pending;
    std::map<Key, ImFont*> baked;
    ImFont* fallback = nullptr;
    std::uint32_t generation = 0;
};

}  // namespace bivio
