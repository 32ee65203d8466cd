#include "previewer/MapRenderer.h"

#include <graphviz/cgraph.h>
#include <graphviz/gvc.h>

#include <memory>
#include <mutex>

#include "platform/Utf8.h"

namespace bivio {

namespace {

constexpr std::pair<MapFormat, std::string_view> kNames[] = {{MapFormat::SVG, "svg"},
                                                             {MapFormat::PNG, "png"},
                                                             {MapFormat::PDF, "pdf"},
                                                             {MapFormat::DOT, "dot"}};

// What Graphviz says during the drawing that runs (one at a time, under the lock). It sends
// a message in pieces ("Warning", ": ", the text and its line end), so they are gathered
// and split at the line ends afterwards.
std::string* said = nullptr;

int Collect(char* piece) {
    if (said && piece) *said += piece;
    return 0;
}

std::vector<std::string> Lines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = Utf8::Trim(text.substr(pos, end - pos));
        if (!line.empty()) lines.emplace_back(line);
        pos = end + 1;
    }
    return lines;
}

// A bitmap of a large book is gigapixels, mostly white, that take longer to compress than
// the layout takes: PNG drawings are shrunk to fit this many inches a side (96 pixels an
// inch) unless the graph sets its own size. SVG and PDF zoom without loss and are left alone.
constexpr const char* PNG_SIZE = "100,100";

void LimitBitmap(Agraph_t* graph) {
    std::string size = "size", value = PNG_SIZE, none;
    const char* set = agget(graph, size.data());
    if (!set || !*set) agsafeset(graph, size.data(), value.data(), none.data());
}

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
    static std::mutex graphviz;
    std::lock_guard lock(graphviz);
    std::string graphvizSaid;
    said = &graphvizSaid;
    agusererrf previous = agseterrf(Collect);
    agreseterrors();

    // One context for the whole run, never freed: Graphviz's text sizing keeps the last font
    // it used between drawings and reads it again after the context that held it is freed.
    static GVC_t* const gvc = gvContext();
    std::unique_ptr<Agraph_t, int (*)(Agraph_t*)> graph(agmemread(dot.c_str()), agclose);
    if (graph && format == MapFormat::PNG) LimitBitmap(graph.get());
    if (!gvc || !graph) {
        drawing.Messages.push_back("the graph text does not parse");
    } else if (gvLayout(gvc, graph.get(), engine.c_str()) != 0) {
        drawing.Messages.push_back("no layout " + engine);
    } else {
        char* data = nullptr;
        unsigned int length = 0;
        const std::string name(MapFormatName(format));
        if (gvRenderData(gvc, graph.get(), name.c_str(), &data, &length) == 0 && data) {
            drawing.Data.assign(data, length);
            drawing.Ok = true;
        } else {
            drawing.Messages.push_back("cannot draw " + name);
        }
        if (data) gvFreeRenderData(data);
        gvFreeLayout(gvc, graph.get());
    }
    graph.reset();
    agseterrf(previous);
    said = nullptr;
    std::vector<std::string> messages = Lines(graphvizSaid);
    messages.insert(messages.end(), drawing.Messages.begin(), drawing.Messages.end());
    drawing.Messages = std::move(messages);
    return drawing;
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
