#include "author/StoryMap.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <unordered_map>
#include <utility>

#include "engine/controls/RichText.h"
#include "model/EndOfTheStory.h"
#include "model/InputRequestNumber.h"
#include "model/InputRequestText.h"
#include "model/MinigameDiceData.h"
#include "model/TimedChoice.h"

namespace bivio {

namespace {

// Code points per line of a node's opening words, and lines of them.
constexpr std::size_t OPENING_WIDTH = 24;
constexpr std::size_t OPENING_LINES = 2;

// Counts the bytes that do not continue a UTF-8 sequence, that is, those not of the form 10xxxxxx:
// "è" is two bytes and counts as one.
std::size_t CodePoints(std::string_view s) {
    return static_cast<std::size_t>(std::count_if(
        s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The first `count` code points of `s`.
std::string_view CodePointPrefix(std::string_view s, std::size_t count) {
    // Counts the code points begun so far; when one more than wanted begins, the text is cut just
    // before it. For "però" and 3, the cut falls at byte 3, before the two bytes of "ò", so no
    // sequence is split.
    std::size_t seen = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) continue;
        if (seen++ == count) return s.substr(0, i);
    }
    return s;
}

// The words are views into the text, which must outlive them. Blanks at either end or in a row
// yield no empty words.
std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (i < text.size()) {
        while (i < text.size() && blank(text[i])) ++i;
        std::size_t start = i;
        while (i < text.size() && !blank(text[i])) ++i;
        if (i > start) words.push_back(text.substr(start, i - start));
    }
    return words;
}

// Markup removed and white space runs made one blank, so a text reads on one line.
std::string Plain(std::string_view markup) {
    // Kept in a named variable because the words below are views into it.
    const std::string text = PlainText(ParseRichText(markup));
    std::string out;
    for (std::string_view word : Words(text)) {
        if (!out.empty()) out += ' ';
        out += word;
    }
    return out;
}

// A text on at most OPENING_LINES short lines; "…" ends the last one when text is left.
std::vector<std::string> Wrap(std::string_view plain) {
    std::vector<std::string> lines;
    std::string line;
    bool cut = false;
    for (std::string_view word : Words(plain)) {
        // The width the line would have with this word, counting a blank if the line has begun. A
        // line of 23 code points and a word of 4 give 28, over the limit of 24, so the word goes
        // to the next line.
        std::size_t width = CodePoints(word) + (line.empty() ? 0 : CodePoints(line) + 1);
        if (width <= OPENING_WIDTH) {
            if (!line.empty()) line += ' ';
            line += word;
            continue;
        }
        // The exchange leaves the line empty, ready for the word that did not fit.
        if (!line.empty()) lines.push_back(std::exchange(line, {}));
        // The lines are full while a word is still in hand, so text is left over.
        if (lines.size() == OPENING_LINES) {
            cut = true;
            break;
        }
        if (CodePoints(word) > OPENING_WIDTH) {  // a word longer than a line: its start
            line = CodePointPrefix(word, OPENING_WIDTH);
            cut = true;
            break;
        }
        line = word;
    }
    if (!line.empty()) lines.push_back(line);
    // Cannot meet an empty list: the first cut happens with all lines filled, the second leaves
    // the start of a long word, which was added just above. The mark comes on top of the width
    // limit.
    if (cut) lines.back() += "…";
    return lines;
}

std::string_view RuleSymbol(Rule rule) {
    switch (rule) {
        case Rule::MINORE:
            return "<";
        case Rule::MINORE_UGUALE:
            return "<=";
        case Rule::UGUALE:
            return "=";
        case Rule::MAGGIORE:
            return ">";
        case Rule::MAGGIORE_UGUALE:
            return ">=";
    }
    // Reached just for a value outside the enumeration.
    return "?";
}

std::string Seconds(float seconds) {
    char buffer[32];
    // The %g format drops trailing zeros: 2.5 gives "2.5 s" and 10 gives "10 s".
    std::snprintf(buffer, sizeof buffer, "%g s", static_cast<double>(seconds));
    return buffer;
}

// Keeps the order of first appearance. Empty values are dropped, so callers can pass "" where a
// way has no text or no mark.
void AddOnce(std::vector<std::string>& list, std::string value) {
    if (value.empty()) return;
    if (std::find(list.begin(), list.end(), value) == list.end()) list.push_back(std::move(value));
}

// A DOT string: quoted, with the characters the language gives a meaning escaped.
std::string Quote(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        // The backslash goes in ahead of the character it protects: a"b becomes "a\"b" with its
        // outer quotes. Escaping the backslash too keeps one in the book's text from being read as
        // a DOT escape.
        if (c == '"' || c == '\\') out += '\\';
        // Control characters would break the line or the label; they show as a blank.
        out += (static_cast<unsigned char>(c) < 0x20) ? ' ' : c;
    }
    return out + '"';
}

// The graph's name: Graphviz writes it as the SVG's title, escaping what it must but leaving
// whatever looks like an entity ("&egrave;") as it is, which XML does not define. Written
// with "&amp;" for every "&", the title reads as the book's title does. (Labels and tooltips
// need none of this: Graphviz reads their entities itself and escapes the result.)
std::string GraphName(std::string_view title) {
    std::string name;
    // Both branches are views, so appending needs no temporary string; the view of c is used while
    // c is still alive.
    for (char c : title) name += c == '&' ? std::string_view("&amp;") : std::string_view(&c, 1);
    return Quote(name);
}

// Lines of a Graphviz label: each quoted piece joined by the language's centred line break.
std::string QuoteLines(const std::vector<std::string>& lines) {
    std::string out = "\"";
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Added outside Quote, which would double the backslash and show the break as text.
        if (i) out += "\\n";
        std::string quoted = Quote(lines[i]);
        // Takes the quoted line without its outer quotes, which Quote puts there even for an empty
        // line, so the size is at least 2. The lines "#1" and "Ciao" become "#1\nCiao" inside a
        // single pair.
        out.append(quoted, 1, quoted.size() - 2);
    }
    return out + '"';
}

std::string Join(const std::vector<std::string>& parts, std::string_view separator) {
    std::string out;
    for (const auto& p : parts) {
        if (!out.empty()) out += separator;
        out += p;
    }
    return out;
}

// The name a node has in the graph: its label; text before the first label has none, and
// "#" cannot be part of a label, so that name is free.
std::string NodeName(const StoryMapNode& node) {
    // Edges must use this name as well, because Graphviz creates a new plain node for a name it
    // has not met.
    return node.Label.empty() ? "#" : node.Label;
}

// Colours of the map (Material palette: readable on white, apart from one another).
constexpr const char* INK = "#455a64";
constexpr const char* GREY_FILL = "#eeeeee";
constexpr const char* GREY_INK = "#9e9e9e";
constexpr const char* GREY_TEXT = "#757575";
constexpr const char* RED = "#c62828";
constexpr const char* GREEN = "#2e7d32";
constexpr const char* GOLD = "#b8860b";
constexpr const char* BLUE = "#1565c0";

// Builds the node's label from its heading, tags, ending name and opening words, then its look.
// The look is settled in steps where a later one overrides an earlier: kind of paragraph,
// checkpoint border, then grey for paragraphs a reader does not get to.
std::string NodeAttributes(const StoryMapNode& node, const StoryMapStyle& style) {
    std::vector<std::string> label;
    label.push_back(node.Label.empty() ? "(senza etichetta)" : "#" + node.Label);
    std::vector<std::string> tags;
    if (node.Missing) tags.push_back("paragrafo mancante");
    if (node.Checkpoint) tags.push_back("salvataggio");
    if (node.Dice) tags.push_back("prova dadi");
    if (node.Prompt) tags.push_back("domanda");
    if (node.End) {
        tags.push_back(node.End->Positive ? "fine positiva" : "fine negativa");
        // A ranked ending shows its score when there is one: a Final of 5 gives "punteggio 5", and
        // 0 gives the word alone.
        if (node.End->Ranked)
            tags.push_back(node.End->Final ? "punteggio " + std::to_string(node.End->Final)
                                           : "punteggio");
    }
    // A missing paragraph is already tagged as such, so it is not called unreachable as well.
    if (!node.Missing && !node.Reachable) tags.push_back("irraggiungibile");
    if (node.NeverPlayed) tags.push_back("mai raggiunto giocando");
    if (!tags.empty()) label.push_back(Join(tags, " · "));
    if (node.End && !node.End->Name.empty()) {
        std::vector<std::string> name = Wrap("«" + node.End->Name + "»");
        label.insert(label.end(), name.begin(), name.end());
    }
    label.insert(label.end(), node.Opening.begin(), node.Opening.end());

    // Each attribute once, set only where it differs from the graph's node defaults.
    std::string shape, drawStyle, fill, pen, penwidth, font;
    if (node.Missing) {
        // A node's style replaces the graph's default style as a whole, so each value here must
        // repeat the parts it wants to keep. Leaving out "filled" is what gives a missing
        // paragraph no fill.
        drawStyle = "rounded,dashed";
        pen = font = RED;
    } else {
        // An ending decides the look before dice, and dice before a prompt, though the tags above
        // name all that apply.
        if (node.End) {
            shape = node.End->Ranked     ? "tripleoctagon"
                    : node.End->Positive ? "doubleoctagon"
                                         : "octagon";
            drawStyle = "filled";
            fill = node.End->Positive ? "#c8e6c9" : "#ffcdd2";
            pen = node.End->Ranked ? GOLD : node.End->Positive ? GREEN : RED;
        } else if (node.Dice) {
            fill = "#ede7f6";
        } else if (node.Prompt) {
            fill = "#fff8e1";
        }
        // Comes after the ending's colours, so a checkpoint that is also an ending has the blue
        // border with the ending's shape and fill.
        if (node.Checkpoint) {
            pen = BLUE;
            penwidth = "3";
        }
        // Overrides the colours but not the shape or the border width, so an unreachable ending or
        // checkpoint can still be told from a plain paragraph.
        if (!node.Reachable) {
            fill = GREY_FILL;
            pen = GREY_INK;
            font = GREY_TEXT;
        }
        if (node.NeverPlayed) {
            // Grey like a paragraph nothing links to, its border dashed: the links reach it,
            // the rules never let a reader through.
            drawStyle = node.End ? "filled,dashed" : "rounded,filled,dashed";
            fill = GREY_FILL;
            pen = GREY_INK;
            font = GREY_TEXT;
        }
    }
    std::string a = "label=" + QuoteLines(label);
    // Appends one attribute, or nothing for an empty value, which leaves the graph's default in
    // force. The label is written first, so a leading comma is right for all others. Shapes and
    // numbers go unquoted, as they are valid DOT words by themselves.
    auto set = [&a](const char* name, const std::string& value, bool quoted = true) {
        if (value.empty()) return;
        a += ", ";
        a += name;
        a += '=';
        a += quoted ? Quote(value) : value;
    };
    set("shape", shape, false);
    set("style", drawStyle);
    set("fillcolor", fill);
    set("color", pen);
    set("penwidth", penwidth, false);
    set("fontcolor", font);
    // A missing paragraph has no place in the chapter file to point to.
    if (node.Missing) return a;
    std::string where = style.ChapterFile;
    if (node.Line > 0) where += ":" + std::to_string(node.Line);
    set("tooltip", where);
    if (!style.ChapterHref.empty())
        set("URL", node.Line > 0 ? style.ChapterHref + "#L" + std::to_string(node.Line)
                                 : style.ChapterHref);
    return a;
}

std::string EdgeAttributes(const StoryMapEdge& edge) {
    std::vector<std::string> a;
    // The font colour concerns the edge's label, so it is written just when there is one.
    auto colour = [&a](const char* c, bool marked) {
        a.push_back(std::string("color=") + Quote(c));
        if (marked) a.push_back(std::string("fontcolor=") + Quote(c));
    };
    const bool marked = !edge.Marks.empty();
    switch (edge.Kind) {
        case MapEdgeKind::PLAIN:
            break;
        case MapEdgeKind::ALTERNATE:
            colour("#8d6e63", marked);
            a.push_back("arrowhead=onormal");
            break;
        case MapEdgeKind::TIMED:
            colour("#ef6c00", marked);
            a.push_back("style=dashed");
            break;
        case MapEdgeKind::PROMPT_RESULT:
            colour(GOLD, marked);
            break;
        case MapEdgeKind::PROMPT_DEFAULT:
            colour(GOLD, marked);
            a.push_back("style=dotted");
            break;
        case MapEdgeKind::DICE_SUCCESS:
            colour(GREEN, marked);
            break;
        case MapEdgeKind::DICE_FAILURE:
            colour(RED, marked);
            break;
        case MapEdgeKind::JUMP:
            colour("#6a1b9a", marked);
            a.push_back("style=dashed");
            a.push_back("arrowhead=vee");
            break;
    }
    // Put at the front once the kind has added its attributes; several marks on one arrow read as
    // "< 5 / = 5".
    if (marked) a.insert(a.begin(), "label=" + Quote(Join(edge.Marks, " / ")));
    // A jump has no text of its own, so its tooltip falls back to the marks.
    const auto& tip = edge.Texts.empty() ? edge.Marks : edge.Texts;
    if (!tip.empty()) a.push_back("tooltip=" + QuoteLines(tip));
    // A plain edge with neither text nor mark gets no brackets at all.
    return a.empty() ? "" : " [" + Join(a, ", ") + "]";
}

}  // namespace

StoryMap StoryMap::Build(const PageMap& pages) {
    StoryMap map;
    // From a paragraph's label to its position in the node list, shared by both passes.
    std::unordered_map<std::string, std::size_t> index;
    for (const auto& [key, page] : pages) {
        // The second pass must skip the same null pages, as it counts positions in step with this
        // one.
        if (!page) continue;
        StoryMapNode node;
        node.Label = page->Label;
        node.Opening = Wrap(Plain(page->Text));
        node.Line = page->SourceLine;
        node.Checkpoint = page->IsCheckpoint;
        for (const auto& c : page->Choices) {
            if (!c) continue;
            switch (c->Kind()) {
                case ChoiceKind::InputRequestNumber:
                case ChoiceKind::InputRequestText:
                    node.Prompt = true;
                    break;
                case ChoiceKind::MinigameDiceData:
                    node.Dice = true;
                    break;
                case ChoiceKind::EndOfTheStory:
                    // The first ending of a paragraph stands for it; later ones are ignored here.
                    if (!node.End) {
                        const auto& end = static_cast<const EndOfTheStory&>(*c);
                        node.End = StoryMapNode::Ending{Plain(end.Text), end.Success, end.HasRank,
                                                        end.Final};
                    }
                    break;
                default:
                    break;
            }
        }
        // Taken before the node is added, so the size is the position the node is about to get.
        index.emplace(key, map.nodes.size());
        map.nodes.push_back(std::move(node));
    }
    // Gives the position of a label's node, adding one marked Missing for a label that has none.
    // Later references to the same absent label find that node again. These nodes land behind all
    // the paragraphs, so the positions of the paragraphs stay as the first pass set them. A
    // position is returned because a reference could be invalidated when the list grows.
    auto nodeOf = [&](const std::string& label) {
        auto [it, added] = index.try_emplace(label, map.nodes.size());
        if (added) {
            StoryMapNode missing;
            missing.Label = label;
            missing.Missing = true;
            map.nodes.push_back(std::move(missing));
        }
        return it->second;
    };

    std::size_t from = 0;
    for (const auto& [key, page] : pages) {
        if (!page) continue;
        // Target node to edge, for the choices and for the jumps apart.
        std::unordered_map<std::size_t, std::size_t> byTarget, jumpByTarget;
        // Joins the ways from this paragraph to one target into one edge. The first way decides
        // its kind and so its colour; later ones add just their text and mark. If a plain choice
        // to 5 comes before one timed at 10 seconds, the result is one plain arrow labelled "10
        // s".
        auto way = [&](MapEdgeKind kind, const std::string& target, const std::string& text,
                       std::string mark) {
            // Jumps are indexed apart, so a jump to a paragraph that a choice also leads to gets
            // its own arrow.
            auto& edges = kind == MapEdgeKind::JUMP ? jumpByTarget : byTarget;
            const std::size_t to = nodeOf(target);
            auto [it, added] = edges.try_emplace(to, map.edges.size());
            if (added) map.edges.push_back(StoryMapEdge{from, to, kind, {}, {}});
            // The reference is good until the edge list grows again, which does not happen before
            // this call ends.
            StoryMapEdge& edge = map.edges[it->second];
            AddOnce(edge.Texts, Plain(text));
            AddOnce(edge.Marks, std::move(mark));
        };
        for (const auto& c : page->Choices) {
            if (!c) continue;
            switch (c->Kind()) {
                case ChoiceKind::Choice:
                    // A choice that holds no Next leads nowhere and draws no arrow.
                    if (c->Next) way(MapEdgeKind::PLAIN, *c->Next, c->Text, "");
                    break;
                case ChoiceKind::BuyChoice:
                    if (c->Next) way(MapEdgeKind::ALTERNATE, *c->Next, c->Text, "");
                    break;
                case ChoiceKind::TimedChoice:
                    if (c->Next)
                        way(MapEdgeKind::TIMED, *c->Next, c->Text,
                            Seconds(static_cast<const TimedChoice&>(*c).Lifetime));
                    break;
                case ChoiceKind::InputRequestNumber: {
                    const auto& prompt = static_cast<const InputRequestNumber&>(*c);
                    // Each router gives its condition as the mark: the rule MAGGIORE with
                    // reference 10 becomes "> 10". Routers to the same paragraph share an arrow
                    // and list their conditions on it.
                    for (const auto& r : prompt.Routers)
                        way(MapEdgeKind::PROMPT_RESULT, r.Label(), c->Text,
                            std::string(RuleSymbol(r.GetRule())) + " " +
                                std::to_string(r.Reference()));
                    way(MapEdgeKind::PROMPT_DEFAULT, prompt.DefaultLabel, c->Text, "altrimenti");
                    break;
                }
                case ChoiceKind::InputRequestText: {
                    const auto& prompt = static_cast<const InputRequestText&>(*c);
                    for (const auto& r : prompt.Routers)
                        way(MapEdgeKind::PROMPT_RESULT, r.Label(), c->Text,
                            std::string(RuleSymbol(r.GetRule())) + " " + r.Reference());
                    way(MapEdgeKind::PROMPT_DEFAULT, prompt.DefaultLabel, c->Text, "altrimenti");
                    break;
                }
                case ChoiceKind::MinigameDiceData: {
                    const auto& test = static_cast<const MinigameDiceData&>(*c);
                    way(MapEdgeKind::DICE_SUCCESS, test.SuccessLabel, c->Text, "successo");
                    way(MapEdgeKind::DICE_FAILURE, test.FailLabel, c->Text, "fallimento");
                    break;
                }
                // An ending leads to no other paragraph; it has already been recorded on the node.
                case ChoiceKind::EndOfTheStory:
                    break;
            }
        }
        for (const auto& modifier : page->PageModifiers) {
            if (!modifier.AfterPageModifier) continue;
            const auto& jump = *modifier.AfterPageModifier;
            // The jump tests the modified value, so it names the modifier's own property.
            way(MapEdgeKind::JUMP, jump.Next, "",
                "se " + modifier.Name + " " + std::string(RuleSymbol(jump.GetRule())) + " " +
                    std::to_string(jump.Reference()));
        }
        // Counts the pages that were not skipped, so it matches the position the first pass gave
        // this paragraph.
        ++from;
    }

    // The start may exist as a mere missing node, when a link names it but the chapter lacks it.
    // In that case, or with no such node, no node becomes reachable.
    if (auto first = map.Find(FIRST_LABEL); first && !map.nodes[*first].Missing) {
        // The outgoing neighbours are collected once, so the walk does not scan all edges for each
        // node.
        std::vector<std::vector<std::size_t>> out(map.nodes.size());
        for (const auto& e : map.edges) out[e.From].push_back(e.To);
        std::deque<std::size_t> queue{*first};
        map.nodes[*first].Reachable = true;
        while (!queue.empty()) {
            std::size_t n = queue.front();
            queue.pop_front();
            for (std::size_t to : out[n]) {
                if (map.nodes[to].Reachable) continue;
                // Marked on entering the queue, so a node is queued once even when many links lead
                // to it, and loops in the story come to an end. Missing paragraphs are marked too,
                // but have no way out.
                map.nodes[to].Reachable = true;
                queue.push_back(to);
            }
        }
    }
    return map;
}

// Compares labels in node order, one by one. A missing paragraph is found as well, so a caller
// that needs a real one must check its flag.
std::optional<std::size_t> StoryMap::Find(const std::string& label) const {
    for (std::size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i].Label == label) return i;
    return std::nullopt;
}

void StoryMap::MarkPlayed(const std::unordered_set<std::string>& played) {
    for (auto& node : nodes)
        node.NeverPlayed = !node.Missing && node.Reachable && !played.contains(node.Label);
}

// Measures the distance from the centre breadth first, then copies the nodes within depth and the
// edges among them. The copies keep their flags, so reachability still refers to the whole
// chapter. An unknown label gives nullopt.
std::optional<StoryMap> StoryMap::Neighbourhood(const std::string& label, int depth) const {
    auto centre = Find(label);
    if (!centre) return std::nullopt;
    std::vector<std::vector<std::size_t>> near(nodes.size());
    for (const auto& e : edges) {
        // Both directions are entered, so paragraphs leading to the centre count as near as those
        // it leads to.
        near[e.From].push_back(e.To);
        near[e.To].push_back(e.From);
    }
    // Here -1 means not visited, and so also too far away.
    std::vector<int> distance(nodes.size(), -1);
    distance[*centre] = 0;
    std::deque<std::size_t> queue{*centre};
    while (!queue.empty()) {
        std::size_t n = queue.front();
        queue.pop_front();
        // A node at the limit is kept but not followed. With ways 1 to 2 to 3 to 4, centre 2 and
        // depth 1, the result holds 1, 2 and 3.
        if (distance[n] >= depth) continue;
        for (std::size_t m : near[n]) {
            if (distance[m] >= 0) continue;
            distance[m] = distance[n] + 1;
            queue.push_back(m);
        }
    }
    StoryMap part;
    std::vector<std::size_t> renumber(nodes.size());
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (distance[i] < 0) continue;
        // Maps an old position to the new one. If nodes 1, 3 and 4 are kept they become 0, 1 and
        // 2, and an edge from 3 to 4 becomes one from 1 to 2.
        renumber[i] = part.nodes.size();
        part.nodes.push_back(nodes[i]);
    }
    for (const auto& e : edges) {
        // Tested before renumber is read, since a dropped node has no meaningful entry there.
        if (distance[e.From] < 0 || distance[e.To] < 0) continue;
        StoryMapEdge kept = e;
        kept.From = renumber[e.From];
        kept.To = renumber[e.To];
        part.edges.push_back(std::move(kept));
    }
    return part;
}

// Depends on the size of this very map, so a neighbourhood cut from a large map can get the
// layered engine though the whole does not.
std::string StoryMap::DefaultEngine() const {
    return nodes.size() <= LAYERED_LIMIT ? "dot" : "sfdp";
}

std::string StoryMap::ToDot(const StoryMapStyle& style) const {
    // An engine named in the style takes precedence over the choice by size.
    const std::string engine = style.Engine.empty() ? DefaultEngine() : style.Engine;
    std::vector<std::string> title;
    if (!style.Title.empty()) title.push_back(style.Title);
    if (!style.Subtitle.empty()) title.push_back(style.Subtitle);

    std::string dot = "digraph " + GraphName(style.Title) + " {\n";
    dot += "    graph [";
    if (!title.empty()) dot += "label=" + QuoteLines(title) + ", labelloc=t, fontsize=18, ";
    // Drawing the edges first puts the nodes on top, so arrows do not run across their text.
    dot += "fontname=\"sans-serif\", layout=" + Quote(engine) + ", outputorder=edgesfirst";
    // Layered: top to bottom, as the story runs. Force-directed: nodes kept apart.
    if (engine == "dot")
        dot += ", rankdir=TB, nodesep=0.3, ranksep=0.5";
    else
        dot += ", overlap=scale, splines=false";
    dot += "];\n";
    // The defaults that NodeAttributes counts on when it leaves an attribute out; a change here
    // also changes the nodes that set nothing of their own.
    dot += std::string("    node [shape=box, style=\"rounded,filled\", fillcolor=\"#ffffff\", ") +
           "color=" + Quote(INK) +
           ", fontname=\"sans-serif\", fontsize=10, margin=\"0.12,0.06\"];\n";
    dot += std::string("    edge [color=") + Quote(INK) +
           ", fontname=\"sans-serif\", fontsize=9, arrowsize=0.7];\n";
    for (const auto& node : nodes)
        dot += "    " + Quote(NodeName(node)) + " [" + NodeAttributes(node, style) + "];\n";
    // Both ends are spelled through the same two helpers as the node lines above, so each arrow
    // joins the nodes already described.
    for (const auto& edge : edges)
        dot += "    " + Quote(NodeName(nodes[edge.From])) + " -> " +
               Quote(NodeName(nodes[edge.To])) + EdgeAttributes(edge) + ";\n";
    dot += "}\n";
    return dot;
}

}  // namespace bivio
