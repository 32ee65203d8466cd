// Lays a story map out and draws it with Graphviz's own library (gvc): the DOT text in,
// the picture's bytes out. Graphviz keeps global state, so drawings run one at a time.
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

class MapRenderer {
  public:
    // DOT gives the text itself; the other formats are laid out with the engine ("dot",
    // "sfdp", …) and drawn. Not Ok when the text does not parse, the engine is unknown or
    // the drawing fails.
    static MapDrawing Draw(const std::string& dot, const std::string& engine, MapFormat format);
};

}  // namespace bivio
