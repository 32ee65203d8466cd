/*
 * Runs each move of the story as one change of the game: `Move` takes the play state from the game
 * and gives it to the rules, and `Apply` puts the new state back before it carries out the effects
 * in their order. Effects that ask the reader something leave a callback that starts the next
 * `Move`, wrapped by `WhileCurrent` so that a late answer is dropped. `Init` or `Adopt` must have
 * set a book before a move is made. `TakeSnapshot` and `Restore` are the controller's part of the
 * game manager's undo.
 */
#include "session/BookController.h"

#include <stdexcept>
#include <type_traits>
#include <variant>

#include "base/Assert.h"
#include "base/Log.h"
#include "model/SetEntitiesForRequirements.h"
#include "rules/StoryError.h"
#include "rules/Transition.h"
#include "saves/EndingsReached.h"
#include "script/ChapterParser.h"

namespace bivio {

BookController::BookController(IGameOwner& gameManager, IBookView& view, IBookPopups& popupFactory,
                               std::shared_ptr<ITextResources> textResources, BookData bookData)
    : game(gameManager),
      bookView(view),
      popups(popupFactory),
      resources(std::move(textResources)),
      data(std::make_shared<const BookData>(std::move(bookData))) {
    std::weak_ptr<char> token = alive;
    // Left in the view's event on destruction (the view may be gone first); the token
    // keeps it from reaching a destroyed controller.
    bookView.OnChoiceButtonClicked().Add([this, token](std::shared_ptr<Choice> choice) {
        if (token.lock()) OnChoiceButtonClickedHandler(choice);
    });
}

BookController::~BookController() {
    // Expires the weak tokens, so a handler still held by the view or a dialog returns before it
    // touches this object.
    alive.reset();
}

bool BookController::SetPage(const std::string& label) {
    // A copy: the label may be the play state's own, which the move takes.
    const std::string target = label;
    return Move([&](PlayState state) {
        return Transition::Enter(*data, std::move(state), target, game.GetState());
    });
}

void BookController::Render(const Page& page) {
    bookView.Render(page);
}

void BookController::CreateBacklinks() {
    if (book) book->CreateBacklinks();
}

std::vector<std::string> BookController::GetAllLabels(const Page& page) {
    return Book::GetAllLabels(page);
}

void BookController::OnChoiceButtonClickedHandler(const std::shared_ptr<Choice>& choice) {
    if (!choice) return;
    if (!book) {
        Log::Warning("A choice was clicked while no book is open; it is ignored");
        return;
    }
    Move([&](PlayState state) {
        return Transition::Choose(*data, std::move(state), choice, game.GetState());
    });
}

// Moves --------------------------------------------------------------------------------

bool BookController::Move(const std::function<Step(PlayState)>& rules) {
    // Everything from taking the play state to the last effect is one change: an exception in it
    // undoes the lot. When a change is already open, as while a game starts, the exception goes on
    // to that one instead of turning into false here.
    return game.Transact(GameChange::PageChange, [&] {
        if (!BIVIO_VERIFY(book, "a move of the story while no book is open"))
            throw std::runtime_error("No book is open");
        // The play state is moved out of the game, so until `Apply` puts it back the rules must
        // work on the one they are handed. `lastChoice` goes along and is null meanwhile.
        Step step = rules(game.TakePlayState(std::move(lastChoice)));
        Apply(step);
    });
}

void BookController::Apply(Step& step) {
    // A move the rules refuse changes nothing: the change is undone with its message.
    if (const effect::Failure* failure = step.Failure()) throw StoryError(*failure);
    // Read before the state is moved away, and set before the effects run, since `WhileCurrent`
    // notes it for the answers they ask for.
    lastChoice = step.State.LastChoice;
    game.PutPlayState(std::move(step.State));
    for (Effect& e : step.Effects)
        std::visit(
            [&](auto& fx) {
                using E = std::decay_t<decltype(fx)>;
                if constexpr (std::is_same_v<E, effect::HistoryEntry>) {
                    game.UpdateHistory(std::move(fx.Copy));
                } else if constexpr (std::is_same_v<E, effect::BadgeEarned>) {
                    CreateBadge(*fx.Badge);
                } else if constexpr (std::is_same_v<E, effect::CheckpointReached>) {
                    // Saves the history as it stands here, so an entry is included only if its
                    // effect came earlier in the list.
                    game.SaveCheckpoint();
                } else if constexpr (std::is_same_v<E, effect::Entered>) {
                    Enter(fx);
                } else if constexpr (std::is_same_v<E, effect::AskNumber> ||
                                     std::is_same_v<E, effect::AskText>) {
                    CreateInputDialog(fx.Prompt->Text, std::is_same_v<E, effect::AskNumber>,
                                      WhileCurrent(std::function<void(const std::string&)>(
                                          [this](const std::string& text) {
                                              Move([&](PlayState state) {
                                                  return Transition::Answer(*data, std::move(state),
                                                                            text, game.GetState());
                                              });
                                          })));
                } else if constexpr (std::is_same_v<E, effect::AskDice>) {
                    CreateMinigameDice(*fx.Test, fx.Value,
                                       WhileCurrent(std::function<void(bool)>([this](bool passed) {
                                           Move([&](PlayState state) {
                                               return Transition::EndDice(*data, std::move(state),
                                                                          passed, game.GetState());
                                           });
                                       })));
                } else if constexpr (std::is_same_v<E, effect::ShowScore>) {
                    CreateScore(fx, WhileCurrent(std::function<void()>([this] {
                                    Move([](PlayState state) {
                                        return Transition::CloseScore(std::move(state));
                                    });
                                })));
                } else if constexpr (std::is_same_v<E, effect::Ending>) {
                    CloseStory(fx.Choice);
                    if (OnEndOfTheStory.HasSubscribers()) OnEndOfTheStory.Invoke(fx.Choice);
                } else {
                    // A refused move has already thrown above; a new kind of effect without a
                    // branch stops the build here.
                    static_assert(std::is_same_v<E, effect::Failure>);
                }
            },
            e);
}

void BookController::Enter(const effect::Entered& entered) {
    // Counted first, so that prompts raised later in the same step note the new number, while
    // answers asked for earlier (at 4, say, with the count now 5) are dropped.
    ++pageChanges;
    book->CurrentPage = entered.Page;
    // The view tests each requirement on the live entities while it makes the buttons.
    SetEntitiesForRequirements::Execute(*entered.Page, game);
    game.RenderBookElements(*entered.Page, entered.Footer);
    if (OnCurrentPageChanged.HasSubscribers()) OnCurrentPageChanged.Invoke(entered.Page);
}

// The page count alone would miss a second choice clicked on the same paragraph, and the choice
// alone would miss the same one taken again after its paragraph was entered anew, so both are
// noted now and compared when the answer comes.
template <class... A>
std::function<void(A...)> BookController::WhileCurrent(std::function<void(A...)> answer) {
    std::weak_ptr<char> token = alive;
    std::uint64_t askedAt = pageChanges;
    std::shared_ptr<Choice> choice = lastChoice;
    return [this, token, askedAt, choice, answer = std::move(answer)](A... args) {
        // Tested first: the members read below are gone with the controller.
        if (!token.lock()) return;
        if (pageChanges != askedAt || lastChoice != choice) {
            Log::Warning("The answer to \"{}\" came after the paragraph changed; it is ignored",
                         choice ? choice->Text : std::string());
            return;
        }
        answer(args...);
    };
}

// Starting -----------------------------------------------------------------------------

void BookController::SetDescription(std::shared_ptr<const bivio::Meta> meta,
                                    std::shared_ptr<const CharacterMap> characters) {
    nextMeta = std::move(meta);
    nextCharacters = std::move(characters);
}

void BookController::Init() {
    BookData fresh;
    // The step that throws for a missing or broken chapter comes before any member is changed.
    fresh.Pages = CreatePages(chapterFilePath);
    // `nextMeta` stays set, so later starts use it too; without one the present description is
    // carried over.
    fresh.Meta = nextMeta ? nextMeta : data->Meta;
    fresh.Characters = nextCharacters ? nextCharacters : data->Characters;
    // Built while `fresh` still has its pages; the next line moves them away.
    book = std::make_shared<Book>(fresh.Pages, BOOK_TITLE);
    data = std::make_shared<const BookData>(std::move(fresh));
    // Nothing of the last game is carried into this one.
    lastChoice = nullptr;
}

void BookController::Adopt(BookData fresh, std::shared_ptr<Page> page, const FooterAction& footer) {
    // The reloaded description also becomes the one later starts read with.
    nextMeta = fresh.Meta;
    nextCharacters = fresh.Characters;
    book = std::make_shared<Book>(fresh.Pages, BOOK_TITLE);
    data = std::make_shared<const BookData>(std::move(fresh));
    lastChoice = nullptr;
    // Raises the page count as well, which makes the answers still open stale.
    Enter({std::move(page), footer, {}});
}

// Reads a separate book; the one being played and `data` are left alone.
std::shared_ptr<Book> BookController::InitBookModel() {
    return std::make_shared<Book>(CreatePages(chapterFilePath), BOOK_TITLE);
}

PageMap BookController::CreatePages(const std::string& filePath) {
    std::optional<std::string> text = resources ? resources->LoadText(filePath) : std::nullopt;
    if (!text) throw ResourceError(filePath);
    return ChapterParser::Parse(*text, nullptr);
}

// Dialogs and popups -------------------------------------------------------------------

void BookController::CreateInputDialog(const std::string& text, bool number,
                                       std::function<void(const std::string&)> done) {
    IInputDialog* dialog = popups.CreateInputDialog();
    if (!dialog) return;  // the choice can be clicked again
    dialog->Render(text, INPUT_PLACEHOLDER);
    if (number) dialog->AcceptIntegersOnly();
    dialog->OnConfirm().Add(std::move(done));
}

void BookController::CreateMinigameDice(const MinigameDiceData& dice, std::int32_t value,
                                        std::function<void(bool)> done) {
    IMinigameDice* test = popups.CreateMinigameDice();
    if (!test) return;
    test->Init(dice.Name, value, dice.Reference, dice.NumDice, dice.SideDice, dice.ModDice);
    test->OnEnd().Add(std::move(done));
}

void BookController::CloseStory(const std::shared_ptr<EndOfTheStory>& ending) {
    const std::string label = book && book->CurrentPage ? book->CurrentPage->Label : "";
    const std::string title = data->Meta && data->Meta->Title ? *data->Meta->Title : BOOK_TITLE;
    int reached = EndingsReached::Record(title, EndingsReached::Name(label, ending->Text));
    IClosingCard* card = popups.CreateClosingCard();
    if (card) card->Render(ending->Success, reached, EndingsReached::InBook(data->Pages));
    // With a card the cover waits for its close event; with null the manager goes there at once.
    game.OnEndOfTheStoryHandler(ending, card ? &card->OnClose() : nullptr);
}

void BookController::CreateBadge(const Badge& badge) {
    if (IBadgeEarned* popup = popups.CreateBadgeEarned())
        popup->Render(badge.Id, badge.Text, badge.Value, badge.Description);
}

void BookController::CreateScore(const effect::ShowScore& fx, std::function<void()> done) {
    IScore* score = popups.CreateScore();
    if (!score) {
        // Still inside the `Apply` that raised the score: the play state is already back in the
        // game, so the move in `done` can take it, and it joins the open change.
        done();  // the story ends without its score
        return;
    }
    score->Render(fx.Final, fx.Ranks, fx.Badges, fx.Stats);
    score->OnClose().Add(std::move(done));
}

// Undo ---------------------------------------------------------------------------------

BookController::Snapshot BookController::TakeSnapshot() const {
    // The page is kept apart because `Enter` changes `CurrentPage` on the shared book itself, so
    // the book pointer alone would not bring the old one back.
    return {book, data, book ? book->CurrentPage : nullptr};
}

void BookController::Restore(const Snapshot& snapshot) {
    book = snapshot.book;
    data = snapshot.data;
    if (book) book->CurrentPage = snapshot.page;
    lastChoice = nullptr;
}

}  // namespace bivio
