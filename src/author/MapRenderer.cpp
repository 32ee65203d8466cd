#include "author/MapRenderer.h"

#include <mutex>

#include "base/RuntimeModule.h"
#include "base/Utf8.h"

namespace bivio {

namespace {

constexpr std::pair<MapFormat, std::string_view> kNames[] = {{MapFormat::SVG, "svg"},
                                                             {MapFormat::PNG, "png"},
                                                             {MapFormat::PDF, "pdf"},
                                                             {MapFormat::DOT, "dot"}};

const MapModuleApi* given = nullptr;

}  // namespace

std::string_view MapFormatName(MapFormat format) {
    for (const auto& [f, name] : kNames)
        if (f == format) return name;
    return "";
}

std::optional<MapFormat> MapFormatFromName(std::string_view name) {
    for (const auto& [f, n] : kNames)
        if (Utf8::EqualsIgnoreCase(n, name)) return f;
    return std::nullopt;
}

std::optional<MapFormat> MapFormatOfPath(std::string_view path) {
    std::size_t dot = path.rfind('.');
    std::size_t slash = path.rfind('/');
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
        return std::nullopt;
    return MapFormatFromName(path.substr(dot + 1));
}

MapDrawing MapRenderer::Draw(const std::string& dot, const std::string& engine, MapFormat format) {
    MapDrawing drawing;
    if (format == MapFormat::DOT) {
        drawing.Ok = true;
        drawing.Data = dot;
        return drawing;
    }
    static std::once_flag once;
    static const MapModuleApi* loaded = nullptr;
    static std::string why;
    std::call_once(once, [] {
        using Entry = const MapModuleApi* (*)();
        auto entry = reinterpret_cast<Entry>(RuntimeModule::Find("map", "bivio_map_module", why));
        const MapModuleApi* api = entry ? entry() : nullptr;
        if (api && api->version == MAP_MODULE_VERSION)
            loaded = api;
        else if (entry)
            why = "it is of another build";
    });
    const MapModuleApi* api = given ? given : loaded;
    if (!api) {
        drawing.Messages.push_back("the map module cannot be loaded (" + why + ")");
        return drawing;
    }
    return api->draw(dot, engine, std::string(MapFormatName(format)));
}

void MapRenderer::Use(const MapModuleApi* api) {
    given = api;
}

}  // namespace bivio

#if defined(__SANITIZE_ADDRESS__)
// Graphviz leaks in its layouts and label sizing, and Pango and fontconfig keep their font
// caches to the end: a plain C program that only lays out and draws one graph, freeing all it
// is given, shows the same leaks. Every program that can draw a map links this file, so the
// leak check of the sanitizer builds passes over them here, and over nothing of our own.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libgvc.so\n"
           "leak:libcgraph.so\n"
           "leak:libgvplugin_\n"
           "leak:libpango\n"
           "leak:libcairo.so\n"
           "leak:libfontconfig.so\n";
}
// Passed over quietly: a map's output on stderr stays the same in every build.
extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}
#endif
