// The map module: Graphviz's own library (gvc, cgraph), which only `bivio map` needs, loaded
// at run time (see MapRenderer).
#include <graphviz/cgraph.h>
#include <graphviz/gvc.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "author/MapRenderer.h"
#include "base/Utf8.h"

namespace bivio {

namespace {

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

MapDrawing Draw(const std::string& dot, const std::string& engine, const std::string& format) {
    MapDrawing drawing;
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
    if (graph && format == "png") LimitBitmap(graph.get());
    if (!gvc || !graph) {
        drawing.Messages.push_back("the graph text does not parse");
    } else if (gvLayout(gvc, graph.get(), engine.c_str()) != 0) {
        drawing.Messages.push_back("no layout " + engine);
    } else {
        char* data = nullptr;
        unsigned int length = 0;
        if (gvRenderData(gvc, graph.get(), format.c_str(), &data, &length) == 0 && data) {
            drawing.Data.assign(data, length);
            drawing.Ok = true;
        } else {
            drawing.Messages.push_back("cannot draw " + format);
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

const MapModuleApi api{MAP_MODULE_VERSION, &Draw};

}  // namespace

}  // namespace bivio

extern "C" __attribute__((visibility("default"))) const bivio::MapModuleApi* bivio_map_module() {
    return &bivio::api;
}
