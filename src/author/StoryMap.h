// The story map of a book: one node per paragraph, one edge per way from a paragraph to
// another, written as a Graphviz graph. Pure: it reads the paragraphs and gives text, so the
// author's map (`bivio map`) and its tests see the same graph.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "model/Book.h"

namespace bivio {

// How a reader goes from one paragraph to the next.
enum class MapEdgeKind {
    PLAIN,
    TIMED,
    ALTERNATE,
    PROMPT_RESULT,
    PROMPT_DEFAULT,
    DICE_SUCCESS,
    DICE_FAILURE,
    // A conditional jump: a modifier of the paragraph sends the reader on before entering it.
    JUMP,
};

struct StoryMapNode {
    // The paragraph's label; a missing node carries the label the book names.
    std::string Label;
    // The first words of the text, without markup, in at most two short lines.
    std::vector<std::string> Opening;
    // 1-based line of the paragraph's label in the chapter; 0 when unknown.
    int Line = 0;
    // Named by a way out, but no paragraph has that label.
    bool Missing = false;
    // Some path of ways leads here from paragraph "1".
    bool Reachable = false;
    // Reachable by the links, yet no game played by the rules ever gets here (known only
    // when the map is drawn with the rules' search).
    bool NeverPlayed = false;
    bool Checkpoint = false;
    bool Dice = false;
    bool Prompt = false;
    struct Ending {
        // The ending's title, without markup.
        std::string Name;
        bool Positive = false;
        bool Ranked = false;
        int Final = 0;
    };
    // The first ending of the paragraph.
    std::optional<Ending> End;
};

struct StoryMapEdge {
    std::size_t From = 0, To = 0;  // indices in Nodes
    // The kind of the first way, in chapter order, that leads from From to To.
    MapEdgeKind Kind = MapEdgeKind::PLAIN;
    // The button texts of every way along the edge, each once, without markup.
    std::vector<std::string> Texts;
    // The short marks of the ways ("= 7", "successo", "se Salute <= 0"), each once.
    std::vector<std::string> Marks;
};

struct StoryMapStyle {
    // The graph's title.
    std::string Title;
    // Names the file of the nodes' "FILE:LINE" titles.
    std::string ChapterFile = "Capitolo.txt";
    // The link of every node; "#L" and the line are appended. Empty for no link.
    std::string ChapterHref;
    // The Graphviz layout the graph asks for ("dot", "sfdp"); empty for the default choice.
    std::string Engine;
    // A line under the title (what part of the book is drawn).
    std::string Subtitle;
};

class StoryMap {
  public:
    // The first paragraph, where reachability starts.
    static constexpr const char* FIRST_LABEL = "1";
    // Up to this many nodes the layered layout (dot) is used; beyond it its time grows too
    // fast, and the force-directed one (sfdp) takes over.
    static constexpr std::size_t LAYERED_LIMIT = 250;

    // Every paragraph in chapter order, then the missing targets in the order first named.
    // Edges from the choices of each paragraph in chapter order, one per distinct target,
    // then its conditional jumps, one per distinct target.
    static StoryMap Build(const PageMap& pages);

    // The nodes within `depth` edges of the labelled one, following edges either way, with
    // the edges between them; none when no node has that label.
    std::optional<StoryMap> Neighbourhood(const std::string& label, int depth) const;

    // Marks the paragraphs the links reach but no game played by the rules does, given the
    // labels of those the rules' search entered (a complete search, or the mark means little).
    void MarkPlayed(const std::unordered_set<std::string>& played);

    // "dot" up to LAYERED_LIMIT nodes, "sfdp" beyond.
    std::string DefaultEngine() const;

    // The graph in the DOT language.
    std::string ToDot(const StoryMapStyle& style) const;

    const std::vector<StoryMapNode>& Nodes() const { return nodes; }
    const std::vector<StoryMapEdge>& Edges() const { return edges; }
    // Index of the node with the label; none when there is none.
    std::optional<std::size_t> Find(const std::string& label) const;

  private:
    std::vector<StoryMapNode> nodes;
    std::vector<StoryMapEdge> edges;
};

}  // namespace bivio
