/*
 * Rebuilds the way to a state in the explorer's graph as a list of reader commands, and prints
 * that list as a command file. To climbs the parent links back to the start, turns the edges round
 * and plays each one through Transition, whose resulting state feeds the next move. The
 * paragraphs, buttons and endings in the route therefore come from the rules, while the graph
 * supplies the edges and the rank. To leaves Name and About empty, so About has to be set before
 * CommandFile, which prints it as the heading.
 */
#include "author/ExploreRoute.h"

#include <fmt/format.h>
#include <algorithm>

#include "base/Assert.h"
#include "rules/Transition.h"

namespace bivio {

namespace {

// Six significant digits at most, without trailing zeros: 2.0 gives "2" and 2.5 gives "2.5".
std::string Decimal(float seconds) {
    return fmt::format("{:g}", seconds);
}

}  // namespace

std::string ExploreRoute::CommandFile(const std::string& bookDir, const std::string& file,
                                      std::optional<int> seed, bool searched) const {
    std::string out = "# " + About + "\n";
    out +=
        "# Percorso per il lettore in modalità testo, un comando per riga; le note dicono il\n"
        "# paragrafo e il pulsante premuto. Si rigioca con:\n";
    // The replay line names a seed even when none is known: an empty `seed` prints 1, and the note
    // on the throws below then says that they must be repeated by hand.
    out += "#   bivio play " + bookDir + " --text --commands " + file + " --seed " +
           std::to_string(seed.value_or(1)) + "\n";
    if (!Throws.empty()) {
        std::string needed;
        // Throws of {true, false} read "superata, fallita", in the order in which the reader meets
        // the tests.
        for (std::size_t i = 0; i < Throws.size(); ++i)
            needed += (i ? ", " : "") + std::string(Throws[i] ? "superata" : "fallita");
        out += "# Le prove di dadi sul percorso devono dare: " + needed + "; " +
               (seed       ? "il seme " + std::to_string(*seed) + " le dà."
                : searched ? "nessuno dei semi provati le dà: i lanci vanno ripetuti a mano."
                           : "nessun seme è stato cercato: i lanci vanno ripetuti a mano.") +
               "\n";
    }
    for (const RouteStep& step : Steps) {
        if (!step.Note.empty()) out += "# " + step.Note + "\n";
        out += step.Command + "\n";
    }
    return out;
}

ExploreRoute RouteBuilder::To(std::uint32_t state, std::optional<std::uint32_t> last,
                              std::optional<float> wait, PlayState* end) const {
    // The edges from the start, in order.
    std::vector<std::uint32_t> path;
    // The start is the state without a parent, so asking for it gives an empty path. If state 7
    // came from 3 by edge 9, and 3 from the start by edge 5, this collects 9, 5 and the reverse
    // makes it 5, 9.
    for (std::uint32_t s = state; graph.States[s].Parent != ExploreStateInfo::NONE;
         s = graph.States[s].Parent)
        path.push_back(graph.States[s].ParentEdge);
    std::reverse(path.begin(), path.end());
    // Added after the reverse, because this edge leaves `state` instead of leading to it.
    if (last) path.push_back(*last);

    const BookData& data = book.Data();
    const GameState started = GameState::STARTED;
    ExploreRoute route;
    route.Steps.push_back({"La copertina: Inizia a leggere", "1"});
    route.Steps.push_back({"Nuova partita", "1"});
    PlayState play = book.NewGame();
    // Copied out first, since `play` is moved away in the same call that needs the label.
    const std::string first = play.Status.CurrentLabel;
    Step step = Transition::Enter(data, std::move(play), first, GameState::STARTING);
    // After each move: the footer of the next paragraph.
    auto entered = [&](Step& s) {
        // The footer flag is part of the state, so clearing it here affects the next move as well
        // as the FooterShown reported at the end.
        const auto* e = s.Find<effect::Entered>();
        if (!e) return;
        if (e->Footer.ClearFlagWhenHidden) s.State.Status.IsFooterShown = false;
    };
    entered(step);
    for (std::uint32_t edgeIndex : path) {
        const ExploreEdge& edge = graph.Edges[edgeIndex];
        const std::string label = step.State.Status.CurrentLabel;
        const std::uint32_t pageIndex = book.PageIndex(label);
        if (!BIVIO_VERIFY(pageIndex != ExploreBook::NONE,
                          "a route through a paragraph the book lacks"))
            break;
        const Page& page = *book.PageAt(pageIndex);
        const std::shared_ptr<Choice>& choice = page.Choices[edge.Choice];
        // A choice keeps its place among the paragraph's buttons, usable or not.
        route.Steps.push_back({label + ": " + choice->Text, std::to_string(edge.Choice + 1)});
        ++route.Moves;
        // Kept to tell where the reader stays when the move is refused.
        PlayState before = step.State.Clone();
        step = Transition::Choose(data, std::move(step.State), choice, started);
        // The edge's option picks one of the book's answers for this choice; the same text goes
        // into the command and to the rules, which keeps the two in step.
        if (step.Find<effect::AskNumber>() || step.Find<effect::AskText>()) {
            const PromptAnswer& answer =
                book.Answers(book.ChoiceId(pageIndex, edge.Choice))[edge.Option];
            route.Steps.push_back({"La risposta: " + answer.Text, "type " + answer.Text});
            step = Transition::Answer(data, std::move(step.State), answer.Text, started);
        } else if (step.Find<effect::AskDice>()) {
            // Option 0 is the passed test, any other the failed one. The outcome is handed to
            // EndDice directly, so no dice are thrown here; Throws records what a seed must
            // produce.
            const bool passed = edge.Option == 0;
            route.Throws.push_back(passed);
            route.Steps.push_back({std::string("I dadi: Lancia i dadi (la prova deve essere ") +
                                       (passed ? "superata)" : "fallita)"),
                                   "1"});
            route.Steps.push_back({"I dadi: Continua", "1"});
            step = Transition::EndDice(data, std::move(step.State), passed, started);
        }
        // Tested after the prompt and the dice, since those calls replace `step` too. The refused
        // press stays in Steps and in Moves, but the state goes back to the one before it, so the
        // facts below describe the paragraph where the reader remains.
        if (step.Failure()) {
            route.Refused = true;
            step.State = std::move(before);
            break;
        }
        if (const auto* score = step.Find<effect::ShowScore>()) {
            route.Ending = score->Ending->Text;
            // The route stops on the score screen, which names the rank.
            const auto& ending = graph.Endings[edge.Target];
            // For a move that ends on a score, the edge's target is an index into the graph's
            // endings, not into its states.
            route.Rank = ending.Rank;
            break;
        }
        if (const auto* end = step.Find<effect::Ending>()) {
            route.Ending = end->Choice->Text;
            // The card that closes the story, whose one button leads to the cover.
            route.Steps.push_back({"La fine: Torna alla copertina", "1"});
            break;
        }
        entered(step);
    }
    if (wait)
        route.Steps.push_back(
            {"Senza premere nulla, lascia scadere il tempo", "wait " + Decimal(*wait)});
    // A reference into `step`, so all that is read through it must come before the state is moved
    // into `end`.
    const GameStatus& status = step.State.Status;
    route.Label = status.CurrentLabel;
    route.FooterShown = status.IsFooterShown;
    if (status.Character)
        for (const auto& stat : status.Character->Stats)
            if (stat) route.Stats.emplace_back(stat->Name(), stat->Value());
    if (end) *end = std::move(step.State);
    return route;
}

}  // namespace bivio
