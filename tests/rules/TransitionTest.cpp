// The rules alone: a book played from its first paragraph to an ending through the moves,
// with no engine and no screen; what each move asks of the world is read as data.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "base/Assert.h"
#include "rules/BookData.h"
#include "rules/Transition.h"
#include "script/ChapterParser.h"
#include "script/TextResources.h"
#include "testing/TextStubs.h"

using namespace bivio;

namespace {

using Strings = std::vector<std::string>;

// A null list prints as a dash, so it can be told from an empty one, which gives an empty string.
std::string Couples(const CoupleList& list) {
    if (!list) return "-";
    std::string out;
    for (const auto& c : *list)
        out += (out.empty() ? "" : ",") + c.Name + "=" + std::to_string(c.Value);
    return out;
}

// One line per effect.
Strings Describe(const Step& step) {
    // Turning effects into text lets a whole sequence, order included, be compared at once, and a
    // mismatch be read in the test output. An effect that matches no branch below adds no line.
    Strings out;
    for (const Effect& e : step.Effects) {
        if (auto* h = std::get_if<effect::HistoryEntry>(&e)) {
            std::string line = "history " + h->Copy.CurrentLabel;
            // Vita is added only when the copy holds a character. On entering the first paragraph
            // of a new game there is none yet, hence the bare "history 1" in the expected list.
            if (h->Copy.Character)
                line += " Vita=" + std::to_string(h->Copy.Character->Get("Vita"));
            out.push_back(line);
        } else if (auto* b = std::get_if<effect::BadgeEarned>(&e)) {
            out.push_back("badge " + b->Badge->Id);
        } else if (std::holds_alternative<effect::CheckpointReached>(e)) {
            out.push_back("checkpoint");
        } else if (auto* n = std::get_if<effect::Entered>(&e)) {
            std::string line = "entered " + n->Page->Label + " usable";
            // One digit for each choice, in order: "usable 1 0" means the first can be taken and
            // the second is shut.
            for (bool u : n->Usable) line += u ? " 1" : " 0";
            if (n->Footer.Show) line += " footer-show";
            if (n->Footer.Hide)
                line += n->Footer.ClearFlagWhenHidden ? " footer-hide-clear" : " footer-hide";
            out.push_back(line);
        } else if (auto* a = std::get_if<effect::AskNumber>(&e)) {
            out.push_back("ask number " + a->Prompt->Text);
        } else if (auto* t = std::get_if<effect::AskText>(&e)) {
            out.push_back("ask text " + t->Prompt->Text);
        } else if (auto* d = std::get_if<effect::AskDice>(&e)) {
            out.push_back("ask dice " + d->Test->Name + "=" + std::to_string(d->Value));
        } else if (auto* s = std::get_if<effect::ShowScore>(&e)) {
            out.push_back("score " + std::to_string(s->Final) + " ranks " + Couples(s->Ranks) +
                          " badges " + Couples(s->Badges) + " stats " + Couples(s->Stats));
        } else if (auto* end = std::get_if<effect::Ending>(&e)) {
            out.push_back("ending " + end->Choice->Text);
        } else if (auto* f = std::get_if<effect::Failure>(&e)) {
            out.push_back("failure " + f->Diagnostic());
        }
    }
    return out;
}

// Finds a choice by its exact text on the paragraph the state is at. A miss is recorded as a test
// failure, but the test runs on with a null pointer.
std::shared_ptr<Choice> ChoiceOf(const BookData& book, const PlayState& state,
                                 const std::string& text) {
    for (const auto& c : book.GetPage(state.Status.CurrentLabel)->Choices)
        if (c->Text == text) return c;
    ADD_FAILURE() << "no choice " << text << " on " << state.Status.CurrentLabel;
    return nullptr;
}

// The whole road: each move's effects, and the play state it leaves.
struct Road {
    Strings moves;
    std::string end;
};

// All that a play changes is local to the call and the book is const, so several threads can play
// the same book at once.
Road PlayTheRoad(const BookData& book) {
    Road road;
    PlayState state;
    // Cloned so that the play has an inventory of its own and leaves the one in the book's data as
    // it was.
    state.Status.Inventory = book.Meta->Inventory->Clone();
    // The step is described first and gives up its state afterwards. The "--" closes each move, so
    // the expected list also shows which move an effect belongs to.
    auto take = [&](Step step) {
        Strings d = Describe(step);
        road.moves.insert(road.moves.end(), d.begin(), d.end());
        road.moves.push_back("--");
        state = std::move(step.State);
    };
    const GameState started = GameState::STARTED;
    // Only the opening move runs as STARTING; the later ones pass STARTED.
    take(Transition::Enter(book, std::move(state), "1", GameState::STARTING));
    take(Transition::Choose(book, std::move(state), ChoiceOf(book, state, "Avanti"), started));
    take(Transition::Choose(book, std::move(state), ChoiceOf(book, state, "Quanti archi?"),
                            started));
    // Choosing "Quanti archi?" only asked for a number and entered nothing. This answer finishes
    // that move and leads to paragraph 3.
    take(Transition::Answer(book, std::move(state), "3", started));
    take(Transition::Choose(book, std::move(state), ChoiceOf(book, state, "Sali"), started));
    // The outcome of the dice is handed in as true, so the road does not depend on chance.
    take(Transition::EndDice(book, std::move(state), true, started));
    take(Transition::Choose(book, std::move(state), ChoiceOf(book, state, "Avanti"), started));
    take(Transition::Choose(book, std::move(state), ChoiceOf(book, state, "Fine"), started));
    // "Fine" brings up the score first; the ending effect comes only when the score is closed.
    take(Transition::CloseScore(std::move(state)));
    const GameStatus& s = state.Status;
    road.end = s.CurrentLabel + " Forza=" + std::to_string(s.Character->Get("Forza")) +
               " Vita=" + std::to_string(s.Character->Get("Vita")) +
               " items=" + std::to_string(s.Inventory->Items.size()) +
               " footer=" + (s.IsFooterShown ? "shown" : "hidden");
    return road;
}

// The test framework builds a new fixture for each test, so each one reads the book anew. The
// texts are declared before the book because the book is read from them.
class TransitionTest : public ::testing::Test {
  protected:
    test::BookFolderTexts texts{std::filesystem::path(BIVIO_FIXTURES_DIR) / "transition"};
    BookData book = BookData::Read(texts);
};

}  // namespace

TEST_F(TransitionTest, ABookPlayedToItsEndingGivesEveryEffectAsData) {
    Road road = PlayTheRoad(book);
    // The history copies show Vita 8 on the way into paragraph 4 and 3 on the way into 5, so the
    // loss of 5 falls between those two copies.
    EXPECT_EQ(road.moves,
              (Strings{// A new game: the footer follows SHOW, the strong choice is shut.
                       "history 1", "entered 1 usable 1 0 footer-show", "--",
                       // The after-choice effect lands here, after the history copy.
                       "history 2 Vita=10", "badge coraggio", "checkpoint", "entered 2 usable 1",
                       "--", "ask number Quanti archi?", "--", "history 3 Vita=8",
                       "entered 3 usable 1 footer-hide-clear", "--", "ask dice Forza=6", "--",
                       // No jump: Vita 8 - 5 is not below 1.
                       "history 4 Vita=8", "entered 4 usable 1", "--", "history 5 Vita=3",
                       "entered 5 usable 1", "--",
                       "score 8 ranks Novizio=10,Maestro=20 badges Coraggioso=5 stats Forza=6",
                       "--", "ending Fine", "--"}));
    // The hide slides out later: the footer flag is the driver's to clear.
    EXPECT_EQ(road.end, "5 Forza=6 Vita=3 items=0 footer=shown");
}

TEST_F(TransitionTest, WithoutTheHistoryCopyAMoveIsTheSameMove) {
    // The explorer keeps no history: the same move gives the same play state and the same
    // effects but the copy.
    PlayState state;
    state.Status.Inventory = book.Meta->Inventory->Clone();
    // The state is handed over to the move, so the first call gets a clone and the second can use
    // up the original. Both start from equal states.
    Step with = Transition::Enter(book, state.Clone(), "1", GameState::STARTING);
    Step without = Transition::Enter(book, std::move(state), "1", GameState::STARTING,
                                     MoveOptions{.HistoryCopy = false});
    Strings effects = Describe(with);
    // Checked before it is removed, so that the erase is known to drop the history entry and not
    // some other effect.
    ASSERT_EQ(effects.front(), "history 1");
    effects.erase(effects.begin());
    EXPECT_EQ(Describe(without), effects);
    EXPECT_EQ(without.State.Status.Character->Get("Forza"),
              with.State.Status.Character->Get("Forza"));
    EXPECT_EQ(without.State.Status.IsFooterShown, with.State.Status.IsFooterShown);
}

TEST_F(TransitionTest, AFailedMoveGivesItsFileAndLineAndNothingElse) {
    PlayState state;
    Step missing = Transition::Enter(book, std::move(state), "99", GameState::STARTED);
    // No line number follows the file name, because a label that is missing stands on no line. The
    // requirement below does have one.
    EXPECT_EQ(Describe(missing), Strings{"failure Capitolo.txt: No paragraph is labelled \"99\""});
    ASSERT_TRUE(missing.Failure());
    EXPECT_EQ(missing.Failure()->What, effect::Failure::Kind::NoSuchParagraph);

    // A requirement on a statistic the character lacks: the requirement's line, and no
    // history copy, badge or drawing of the half-entered paragraph.
    BookData broken = book;
    // Only the copy gets new pages; the fixture's book keeps its own, and the copy keeps the rest
    // of what was read.
    broken.Pages = ChapterParser::Parse(
        "#1\n@personaggio imposta eroe\n@distintivo primo [Primo] 1\nUno.\n"
        "@scelta [Via] #1 @req PERSONAGGIO Fortuna MAGGIORE 1\n@fineDelFile\n");
    Step step = Transition::Enter(broken, PlayState{}, "1", GameState::STARTED);
    // The requirement stands on the fifth line of the text above. The badge on the third line
    // comes before it, yet leaves no effect: a failed entry gives the failure alone.
    EXPECT_EQ(Describe(step), Strings{"failure Capitolo.txt:5: error in stat"});
}

TEST_F(TransitionTest, AnAnswerToNothingIsOurFaultAndTakesTheSafePath) {
    // Reported to the assert handler (in a test build it would stop the program), then
    // refused as a failed move.
    Strings faults;
    // The handler writes to a local vector, so the previous one is put back right after the single
    // call that needs it.
    AssertHandler previous =
        SetAssertHandler([&](const AssertFailure& f) { faults.push_back(f.message); });
    // An empty play state has no choice waiting for dice, so there is nothing this result could
    // answer.
    Step stray = Transition::EndDice(book, PlayState{}, true, GameState::STARTED);
    SetAssertHandler(previous);
    EXPECT_EQ(faults, Strings{"an answer to a choice not being taken"});
    ASSERT_TRUE(stray.Failure());
    EXPECT_EQ(stray.Failure()->Line, 0);
}

TEST_F(TransitionTest, ManyThreadsPlayOneBookAsOneThreadDoes) {
    const Road alone = PlayTheRoad(book);
    // Sized before any thread starts, so the references the threads hold stay valid. Each thread
    // writes only to its own element, which needs no lock.
    std::vector<Road> roads(8);
    std::vector<std::thread> threads;
    for (auto& r : roads)
        threads.emplace_back([&r, this] {
            // Fifty plays in each of eight threads make 400 over one book, giving the threads time
            // to overlap. Each play overwrites the last, so only the final result is compared.
            for (int i = 0; i < 50; ++i) r = PlayTheRoad(book);
        });
    // The results may be read only once every thread has ended.
    for (auto& t : threads) t.join();
    for (const Road& r : roads) {
        EXPECT_EQ(r.moves, alone.moves);
        EXPECT_EQ(r.end, alone.end);
    }
}
