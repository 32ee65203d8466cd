// `bivio map DIR`: the story map of a book folder, laid out and drawn by Graphviz: a node per
// paragraph, an edge per way out, endings, checkpoints, tests and paragraphs nothing reaches
// marked, so an author sees the shape of the book.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <unordered_set>

#include "app/BookFolder.h"
#include "app/Command.h"
#include "author/ExploreBook.h"
#include "author/ExploreReport.h"
#include "author/Explorer.h"
#include "author/MapRenderer.h"
#include "author/Previewer.h"
#include "author/StoryMap.h"
#include "base/Log.h"
#include "model/Limits.h"
#include "rules/BookData.h"
#include "script/ChapterParser.h"
#include "script/ScriptError.h"

namespace bivio {
namespace {

namespace fs = std::filesystem;

// CLI11 fills this while parsing and RunMap reads it afterwards, in the command's callback. The
// initial values hold for options left out; an empty output, format or from counts as not given.
struct MapOptions {
    std::string dir;
    std::string output;
    std::string format;
    std::string from;
    int depth = 2;
    std::string engine = "auto";
    bool explore = false;
    std::size_t maxStates = 1'000'000;
};

// A file's address as a browser opens it, each byte outside the unreserved ones escaped.
std::string FileUri(const fs::path& path) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string uri = "file://";
    // The bytes are taken as unsigned so that one above 0x7F, as in a UTF-8 accented letter, stays
    // positive: a negative value would make c >> 4 index outside hex.
    for (unsigned char c : path.string()) {
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                     c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            // The high four bits give the first digit and the low four the second: a space, 0x20,
            // becomes %20, and the byte 0xC3 becomes %C3 (12 is 'C', 3 is '3').
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    return uri;
}

// Hands the status back so that a caller can report and leave in one return statement. RunMap
// passes 2 for bad usage and 1 for a map it could not make or write.
int Fail(const std::string& message, int status) {
    std::cerr << "bivio map: " << message << '\n';
    return status;
}

// The labels of the paragraphs a game played by the rules enters, from the explorer's
// search; none when the rules cannot run on the book or the search was cut short (then an
// unvisited paragraph proves nothing), with the reason on stderr.
std::optional<std::unordered_set<std::string>> PlayedLabels(const MapOptions& options) {
    BookDataRef data;
    try {
        BookTexts texts = ReadBookFolder(options.dir);
        // The folder is read here a second time, apart from the Previewer's reading in RunMap. A
        // book that throws here can still have its map drawn, only without the marks.
        data = std::make_shared<const BookData>(BookData::Read(texts));
    } catch (const UnreadableBook& u) {
        std::cerr << "bivio map: --explore: " << u.diagnostic << '\n';
        return std::nullopt;
    } catch (const ScriptError& e) {
        std::cerr << "bivio map: --explore: " << e.Diagnostic() << '\n';
        return std::nullopt;
    }
    ExploreBook book(data);
    ExploreOptions explore;
    explore.MaxStates = options.maxStates;
    ExploreGraph graph = Explorer(book, explore).Run();
    if (graph.StartFailure || !graph.Complete()) {
        const std::string bound = graph.Stopped == ExploreGraph::Stop::MaxMemory
                                      ? "al limite di memoria di " + MemoryText(explore.MaxMemory)
                                      : "--max-states " + std::to_string(options.maxStates);
        std::cerr << "bivio map: --explore: la ricerca si è fermata prima di vedere ogni stato ("
                  << bound << "): la mappa non segna i paragrafi mai raggiunti giocando\n";
        return std::nullopt;
    }
    std::unordered_set<std::string> played;
    // Different states can stand on the same page, so the set keeps each label once however many
    // states share it.
    for (const auto& state : graph.States) played.insert(book.PageAt(state.Page)->Label);
    return played;
}

// Returns the exit status. The steps run from cheap to costly: the format is settled before the
// book is read, the size is checked before any search or layout, and the output file is opened
// only once a drawing exists, so a failure before that leaves an earlier map untouched.
int RunMap(const MapOptions& options) {
    // --format wins over the extension of --output, and SVG holds when neither is given: `-o
    // map.png --format svg` writes SVG into map.png. An extension that names no format leaves this
    // empty and ends with status 2.
    std::optional<MapFormat> format = MapFormat::SVG;
    if (!options.format.empty())
        format = MapFormatFromName(options.format);
    else if (!options.output.empty())
        format = MapFormatOfPath(options.output);
    if (!format)
        return Fail("cannot tell the format of '" + options.output +
                        "': name it .svg, .png, .pdf or .dot, or give --format",
                    2);

    // The book's messages are printed below as the check prints them; log lines would only
    // mix into them.
    Log::SetQuiet(true);
    Previewer previewer;
    previewer.ProcessAll(options.dir);
    const std::string chapterFile(ChapterParser::FILE_NAME);
    for (const auto& m : previewer.ValidatorOf(BookFile::CHAPTER).Messages()) {
        std::cerr << m.Diagnostic(chapterFile) << '\n';
    }
    // The messages alone do not stop the map: it is drawn whenever there are pages. They are
    // printed before this test so that status 1 comes with its reason.
    if (!previewer.Pages()) return 1;

    StoryMap map = StoryMap::Build(*previewer.Pages());
    StoryMapStyle style;
    if (!options.from.empty()) {
        // The cut comes before the size limit, so a part of a book too large to draw whole can
        // still be drawn. From here on `map` is that part, and the node count and the default
        // engine are taken from it.
        auto part = map.Neighbourhood(options.from, options.depth);
        if (!part) return Fail("no paragraph #" + options.from + " in the book", 2);
        map = std::move(*part);
        // With --from 12 --depth 1 this reads "intorno al paragrafo #12, fino a 1 passo"; any
        // other depth, 0 included, takes the plural "passi".
        style.Subtitle = "intorno al paragrafo #" + options.from + ", fino a " +
                         std::to_string(options.depth) + (options.depth == 1 ? " passo" : " passi");
    }
    // Graphviz's layout of a larger map takes memory and time beyond what a desktop has; the
    // graph text is not laid out.
    if (*format != MapFormat::DOT && map.Nodes().size() > Limits::MAX_MAP_NODES) {
        const std::string size = std::to_string(map.Nodes().size()) +
                                 " paragraphs, more than the " +
                                 std::to_string(Limits::MAX_MAP_NODES) + " it draws: ";
        // A map of exactly MAX_MAP_NODES still passes. The advice depends on --from: without it
        // the reader is told to cut a part, with it to cut a smaller one.
        return Fail(options.from.empty()
                        ? "the map has " + size +
                              "draw part of it with --from LABEL --depth N, or write the graph "
                              "text with --format dot"
                        : "the part of the map around #" + options.from + " has " + size +
                              "take a smaller --depth, or write the graph text with --format dot",
                    1);
    }
    // The search plays the whole book even when --from has cut the map, since a way into the part
    // may start outside it. Without a result the map is drawn unmarked and the exit status does
    // not change.
    if (options.explore)
        if (auto played = PlayedLabels(options)) map.MarkPlayed(*played);
    // The path is made absolute because the file address below needs one, and normalised so that
    // "." gets a name: "/home/u/book/." becomes "/home/u/book/", and the next line takes the slash
    // off. Symbolic links are not resolved, so the name stays the one the author typed.
    fs::path folder = fs::absolute(options.dir).lexically_normal();
    if (!folder.has_filename()) folder = folder.parent_path();  // "book/" names "book"
    const auto& title = previewer.GetMeta().Title;
    // A missing title and an empty one are treated alike: the folder's name stands in.
    style.Title = title && !title->empty() ? *title : folder.filename().string();
    style.ChapterFile = chapterFile;
    style.ChapterHref = FileUri(folder / chapterFile);
    style.Engine = options.engine == "auto" ? map.DefaultEngine() : options.engine;

    MapDrawing drawing = MapRenderer::Draw(map.ToDot(style), style.Engine, *format);
    // Graphviz's messages are passed on for a successful drawing too; only Ok decides whether the
    // command fails.
    for (const auto& message : drawing.Messages)
        std::cerr << "bivio map: graphviz: " << message << '\n';
    if (!drawing.Ok) return Fail("the map could not be drawn", 1);

    if (options.output.empty()) {
        // Written by length, not as a C string, because PNG and PDF data can hold zero bytes.
        std::cout.write(drawing.Data.data(), static_cast<std::streamsize>(drawing.Data.size()));
        // Flushed before the stream is tested: a full disk or a closed pipe may show only when the
        // buffer goes out.
        std::cout.flush();
        return std::cout ? 0 : Fail("cannot write the map to standard output", 1);
    }
    std::ofstream out(options.output, std::ios::binary | std::ios::trunc);
    out.write(drawing.Data.data(), static_cast<std::streamsize>(drawing.Data.size()));
    out.close();
    // One test after close covers the opening, the writing and the last flush, since a failure in
    // any of them leaves the stream in a failed state.
    if (!out) return Fail("cannot write '" + options.output + "'", 1);
    return 0;
}

CommandRegistration registration(30, [](CLI::App& app, int& result) {
    // Shared because this function returns before the command line is parsed: the callback's copy
    // keeps alive the fields that CLI11 writes into.
    auto options = std::make_shared<MapOptions>();
    CLI::App* cmd = app.add_subcommand(
        "map", "Draw the story map of a book folder: paragraphs, their ways out, the endings");
    cmd->add_option("DIR", options->dir, "The book folder")->required();
    cmd->add_option("-o,--output", options->output,
                    "The map's file; its extension names the format (.svg, .png, .pdf, .dot). "
                    "Without it, SVG on standard output");
    cmd->add_option("--format", options->format, "svg, png, pdf or dot, whatever the file's name")
        ->check(CLI::IsMember({"svg", "png", "pdf", "dot"}, CLI::ignore_case));
    CLI::Option* from =
        cmd->add_option("--from", options->from, "Draw only the paragraphs around this label");
    // Giving --depth without --from is a parse error, so RunMap never has to deal with a depth
    // that has no centre. Zero is accepted.
    cmd->add_option("--depth", options->depth,
                    "With --from: how many ways away, either way round (default 2)")
        ->check(CLI::NonNegativeNumber)
        ->needs(from);
    cmd->add_option("--engine", options->engine,
                    "Graphviz layout: auto (dot up to 250 paragraphs, sfdp beyond), dot, sfdp, "
                    "neato, fdp, twopi, circo")
        ->check(CLI::IsMember({"auto", "dot", "sfdp", "neato", "fdp", "twopi", "circo"}));
    CLI::Option* explore = cmd->add_flag(
        "--explore", options->explore,
        "Play the book by its rules as `bivio explore` does, and mark the paragraphs the links "
        "reach but no game does (grey, dashed)");
    cmd->add_option("--max-states", options->maxStates,
                    "With --explore: stop the search after this many states (default one "
                    "million); a search cut short marks nothing")
        ->check(CLI::PositiveNumber)
        ->needs(explore);
    // The limit in this text comes from the constant RunMap tests, so the two cannot drift apart.
    // The exit statuses are written by hand and must follow what RunMap and the callback return.
    cmd->footer(
        "Nodes: one per paragraph, its label and first words; endings as octagons (green\n"
        "positive, red negative, triple with a gold border when ranked), checkpoints with a\n"
        "thick blue border, dice tests lilac, prompts cream, paragraphs that cannot be reached\n"
        "from #1 grey (with --explore, those no game by the rules reaches grey and dashed),\n"
        "labels named by a way out but missing dashed red. In SVG each node links\n"
        "to Capitolo.txt, titled FILE:LINE.\n"
        "Edges: one per distinct target of a paragraph's choices, the button texts as tooltip;\n"
        "plain grey, alternate brown with an open arrow, timed orange dashed, prompt results\n"
        "gold (the default dotted), dice success green and failure red, conditional jumps\n"
        "purple dashed.\n"
        "\n"
        "A map of more than " +
        std::to_string(Limits::MAX_MAP_NODES) +
        " paragraphs is not drawn (Graphviz's layout would take\n"
        "gigabytes): --from LABEL --depth N draws a part of it, and --format dot writes its\n"
        "graph text whatever the size.\n"
        "\n"
        "The chapter's messages go to stderr as `bivio check` prints them. Exit status: 0 when\n"
        "the map was written, 1 when the chapter cannot be read or the map is too large or\n"
        "cannot be drawn or written, 2 for bad usage.");
    // `result` is held by reference and must outlive the parsing, which is when this runs.
    cmd->callback([options, &result] {
        try {
            result = RunMap(*options);
        } catch (const std::bad_alloc&) {
            // Running out of memory while reading, searching or drawing ends as an ordinary
            // failure with status 1 if the exception gets this far, instead of ending the process
            // abruptly.
            result = Fail("out of memory", 1);
        }
    });
});

}  // namespace
}  // namespace bivio
