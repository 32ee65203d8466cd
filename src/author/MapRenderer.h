// Lays a story map out and draws it with Graphviz's own library (gvc), which lives in a module
// loaded the first time a map is drawn: the DOT text in, the picture's bytes out. Each drawing
// is made in a child process of its own, since Graphviz crashes when it runs out of memory.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bivio {

enum class MapFormat { SVG, PNG, PDF, DOT };

// The format a file name asks for by its extension (".svg", ".png", ".pdf", ".dot", any
// letter case); none for another one.
std::optional<MapFormat> MapFormatOfPath(std::string_view path);
// "svg", "png", "pdf", "dot"; and back (none for another word).
std::string_view MapFormatName(MapFormat format);
std::optional<MapFormat> MapFormatFromName(std::string_view name);

struct MapDrawing {
    bool Ok = false;
    // The file's bytes.
    std::string Data;
    // What Graphviz said (warnings, or why it failed), one message each.
    std::vector<std::string> Messages;
};

// What the map module (Graphviz, loaded at run time: see RuntimeModule) offers; its entry
// point `bivio_map_module` gives it.
struct MapModuleApi {
    int version;
    // Lays out with `engine` and draws in `format` ("svg", "png", "pdf").
    MapDrawing (*draw)(const std::string& dot, const std::string& engine,
                       const std::string& format);
};
inline constexpr int MAP_MODULE_VERSION = 1;

class MapRenderer {
  public:
    // Uses `api` instead of loading the module (a program that links the drawing in).
    static void Use(const MapModuleApi* api);
    // DOT gives the text itself; the other formats are laid out with the engine ("dot",
    // "sfdp", …) and drawn. Not Ok when the text does not parse, the engine is unknown or
    // the drawing fails or dies (for want of memory, most often).
    static MapDrawing Draw(const std::string& dot, const std::string& engine, MapFormat format);
};

}  // namespace bivio

// The map module's entry point (also linked into programs that carry the drawing themselves).
extern "C" const bivio::MapModuleApi* bivio_map_module();
