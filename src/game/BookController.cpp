/*
 * Leads the player through the book and applies what each paragraph does to the game. A clicked
 * choice goes straight to `SetPage`, opens a dialog or dice popup whose answer leads there, or
 * ends the story. The book's page event then reaches `RunPageChange`, which changes the game state
 * and has the paragraph shown. These steps run inside the game manager's `Transact`, and
 * `TakeSnapshot` and `Restore` save and put back this class's share of the state. `lastChoice` and
 * `pageChanges` tie a late answer to the click that asked for it. `Init` must have opened a book
 * before a page can be set.
 */
#include "game/BookController.h"

#include <algorithm>
#include <stdexcept>

#include "game/GameManager.h"
#include "model/AfterChoiceHelper.h"
#include "model/InputNextLabel.h"
#include "model/InputRequestNumber.h"
#include "model/InputRequestText.h"
#include "model/InputTextNextLabel.h"
#include "model/ModifierHelper.h"
#include "model/SetEntitiesForRequirements.h"
#include "platform/Log.h"
#include "script/ChapterParser.h"
#include "script/MetaController.h"

namespace bivio {

namespace {

bool Has(const std::vector<CharacterCommand>& commands, CharacterCommand command) {
    return std::find(commands.begin(), commands.end(), command) != commands.end();
}

}  // namespace

BookController::BookController(IBookView& view, IBookPopups& popupFactory,
                               std::shared_ptr<ITextResources> textResources)
    : bookView(view), popups(popupFactory), resources(std::move(textResources)) {
    // The handlers hold `alive` weakly: once the destructor resets it, `lock` gives null and they
    // return before touching `this`.
    std::weak_ptr<char> token = alive;
    gameStartingHandler = GameManager::OnGameStarting.Add([this, token] {
        if (token.lock()) OnGameStartingHandler();
    });
    // Left in the view's event on destruction (the view may be gone first); the token
    // keeps it from reaching a destroyed controller.
    bookView.OnChoiceButtonClicked().Add([this, token](std::shared_ptr<Choice> choice) {
        if (token.lock()) OnChoiceButtonClickedHandler(choice);
    });
    pageChangedHandler = Book::OnCurrentPageChanged.Add([this, token](std::shared_ptr<Page> page) {
        if (token.lock()) OnCurrentPageChangedHandler(page);
    });
}

// The token goes first, so a handler reached during the rest of the destruction does nothing. The
// two static events outlive this object, so its handlers are taken out of them. The game manager
// may already be gone, hence the test instead of `Game()`, which would throw.
BookController::~BookController() {
    alive.reset();
    GameManager::OnGameStarting.Remove(gameStartingHandler);
    Book::OnCurrentPageChanged.Remove(pageChangedHandler);
    if (GameManager::Instance) GameManager::Instance->Unregister(*this);
}

GameManager& BookController::Game() const {
    if (!GameManager::Instance) throw std::logic_error("There is no game manager");
    return *GameManager::Instance;
}

// The label is checked before the book moves, so an unknown one leaves the current page as it was.
// The result is whatever `Transact` returns.
bool BookController::SetPage(const std::string& label) {
    return Game().Transact(GameChange::PageChange, [&] {
        if (!book) throw std::logic_error("No book is open");
        // A label that names no paragraph is an error of the book: nothing is entered.
        if (!book->GetPage(label))
            throw std::runtime_error("No paragraph is labelled \"" + label + "\"");
        book->SetPage(label);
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

// The paragraph change -----------------------------------------------------------------

void BookController::OnCurrentPageChangedHandler(const std::shared_ptr<Page>& currentPage) {
    // Only this game's book drives the game (an author's tool may read and move others).
    if (!book || currentPage != book->CurrentPage) return;
    Game().Transact(GameChange::PageChange, [&] {
        // A null page gets past the guard above when the book's own `CurrentPage` is null too. It
        // is thrown inside the transaction, like the errors of `RunPageChange`.
        if (!currentPage) throw std::runtime_error("The paragraph to enter does not exist");
        RunPageChange(currentPage);
    });
}

// The order matters: the character is set or removed before the effects of the choice and the
// paragraph's modifiers, and the inventory is emptied after them. Rendering comes late, so it
// shows the result of all these steps, and subscribers hear of the page last.
void BookController::RunPageChange(const std::shared_ptr<Page>& page) {
    Page& currentPage = *page;
    GameManager& game = Game();
    if (!game.GetGameStatus()) throw std::logic_error("No game is being played");
    // From here on, answers to dialogs opened on an earlier paragraph no longer match and are
    // ignored by `WhileCurrent`.
    ++pageChanges;
    game.SetCurrentLabel(currentPage.Label);
    game.UpdateHistory();
    if (Has(currentPage.CharacterCommands, CharacterCommand::SET))
        game.SetCharacter(currentPage.CharacterId);
    // With both commands on a paragraph, the removal runs second.
    if (Has(currentPage.CharacterCommands, CharacterCommand::REMOVE)) game.RemoveCharacterModel();
    // The choice counts for one paragraph change only. It is null here when the page was set
    // without a click.
    AfterChoiceHelper::Execute(lastChoice.get(), game);
    lastChoice = nullptr;
    ModifierHelper::ApplyModifiers(currentPage, game);
    if (currentPage.Badge) CreateBadge(*currentPage.Badge);
    if (currentPage.InventoryCommand == InventoryCommand::SVUOTA) game.ClearInventory();
    // Saved after the modifiers, the badge and the inventory step, so the checkpoint is taken from
    // the state they leave, and only while the game is in `STARTED`.
    if (currentPage.IsCheckpoint && game.GetState() == GameState::STARTED) game.SaveCheckpoint();
    SetEntitiesForRequirements::Execute(currentPage, game);
    game.RenderBookElements(currentPage);
    if (OnCurrentPageChanged.HasSubscribers()) OnCurrentPageChanged.Invoke(page);
}

// Choices ------------------------------------------------------------------------------

template <class... A>
std::function<void(A...)> BookController::WhileCurrent(const std::shared_ptr<Choice>& choice,
                                                       std::function<void(A...)> answer) {
    // Wraps an answer so that it runs only while its question still stands. If the click came at
    // `pageChanges` 7 and the paragraph has changed since, the count is 8 and the answer is
    // dropped with a warning. Another choice clicked on the same paragraph replaces `lastChoice`,
    // which drops the first one's answer as well.
    std::weak_ptr<char> token = alive;
    std::uint64_t clickedAt = pageChanges;
    return [this, token, clickedAt, choice, answer = std::move(answer)](A... args) {
        // This test has to come first: the next one reads members, which are gone with the
        // controller.
        if (!token.lock()) return;
        if (pageChanges != clickedAt || lastChoice != choice) {
            Log::Warning("The answer to \"{}\" came after the paragraph changed; it is ignored",
                         choice->Text);
            return;
        }
        answer(args...);
    };
}

// Builds the handler for a dialog's answer: `labelOf` turns the answer into a label,
// `ModifierHelper::NextLabel` may lead it elsewhere, and `SetPage` goes there. It opens its own
// transaction because the answer can come long after the click's transaction has ended.
std::function<void(const std::string&)> BookController::LeadOn(
    const std::shared_ptr<Choice>& choice, std::function<std::string(const std::string&)> labelOf) {
    return WhileCurrent<const std::string&>(
        choice, std::function<void(const std::string&)>(
                    [this, labelOf = std::move(labelOf)](const std::string& answer) {
                        Game().Transact(GameChange::PageChange, [&] {
                            SetPage(ModifierHelper::NextLabel(*book, labelOf(answer), Game()));
                        });
                    }));
}

// The casts below rely on `Kind` naming the choice's real type. A null choice is ignored.
void BookController::OnChoiceButtonClickedHandler(const std::shared_ptr<Choice>& choice) {
    if (!choice) return;
    GameManager& game = Game();
    game.Transact(GameChange::PageChange, [&] {
        if (!book) throw std::logic_error("No book is open");
        // Must be set before the switch: `WhileCurrent` compares against it when the answer comes,
        // and `RunPageChange` applies its effects on the way to the next paragraph.
        lastChoice = choice;
        switch (choice->Kind()) {
            case ChoiceKind::EndOfTheStory: {
                auto ending = std::static_pointer_cast<EndOfTheStory>(choice);
                // With a rank, the score popup is shown first and the ending is raised when it
                // closes; without one it is raised at once.
                if (ending->HasRank)
                    CreateScore(*ending,
                                WhileCurrent<>(choice, std::function<void()>([this, ending] {
                                                   RaiseEndOfTheStory(ending);
                                               })));
                else
                    RaiseEndOfTheStory(ending);
                break;
            }
            case ChoiceKind::InputRequestNumber: {
                // The handler shares ownership of the prompt, so it is still there when the dialog
                // is answered.
                auto prompt = std::static_pointer_cast<InputRequestNumber>(choice);
                CreateInputDialog(choice->Text, LeadOn(choice, [prompt](const std::string& text) {
                                      return InputNextLabel::Execute(text, *prompt);
                                  }));
                break;
            }
            case ChoiceKind::InputRequestText: {
                auto prompt = std::static_pointer_cast<InputRequestText>(choice);
                CreateInputDialog(choice->Text, LeadOn(choice, [prompt](const std::string& text) {
                                      return InputTextNextLabel::Execute(text, *prompt);
                                  }));
                break;
            }
            case ChoiceKind::MinigameDiceData: {
                auto& dice = static_cast<const MinigameDiceData&>(*choice);
                // The popup's answer is already a label, so it is passed on unchanged.
                CreateMinigameDice(dice,
                                   LeadOn(choice, [](const std::string& label) { return label; }));
                break;
            }
            case ChoiceKind::Choice:
            case ChoiceKind::TimedChoice:
            case ChoiceKind::BuyChoice: {
                // These three kinds need no answer from the player and go to the next paragraph
                // within this same transaction.
                if (!choice->Next) throw std::logic_error("A choice without a label");
                SetPage(ModifierHelper::NextLabel(*book, *choice->Next, game));
                break;
            }
        }
    });
}

// Has its own transaction, since it can also be called from the score popup's closing, after the
// click's transaction is over.
void BookController::RaiseEndOfTheStory(const std::shared_ptr<EndOfTheStory>& choice) {
    Game().Transact(GameChange::PageChange, [&] {
        if (OnEndOfTheStory.HasSubscribers()) OnEndOfTheStory.Invoke(choice);
    });
}

// Starting -----------------------------------------------------------------------------

void BookController::Init() {
    Game().Register(*this);
    // When the text cannot be loaded this throws, and the previous book stays in place.
    book = InitBookModel();
    // Nothing of the last game is carried into this one.
    lastChoice = nullptr;
}

std::shared_ptr<Book> BookController::InitBookModel() {
    return std::make_shared<Book>(CreatePages(chapterFilePath), BOOK_TITLE);
}

// A missing resource provider and a missing text end the same way, in a `ResourceError` with the
// path.
PageMap BookController::CreatePages(const std::string& filePath) {
    std::optional<std::string> text = resources ? resources->LoadText(filePath) : std::nullopt;
    if (!text) throw ResourceError(filePath);
    return ChapterParser::Parse(*text, nullptr);
}

// Dialogs and popups -------------------------------------------------------------------

void BookController::CreateInputDialog(const std::string& text,
                                       std::function<void(const std::string&)> done) {
    IInputDialog& dialog = popups.CreateInputDialog();
    dialog.Render(text, INPUT_PLACEHOLDER);
    dialog.OnConfirm().Add(std::move(done));
}

void BookController::CreateMinigameDice(const MinigameDiceData& data,
                                        std::function<void(const std::string&)> done) {
    std::shared_ptr<IGetSet> entity = Game().GetEntity(data.EntityType);
    // Without the entity there is no value to test, so no popup opens and `done` is not called:
    // the book goes straight to the success label.
    if (!entity) {
        Log::Error("Entity does not exist, fallback to success");
        SetPage(data.SuccessLabel);
        return;
    }
    std::int32_t value = entity->Get(data.Name);
    IMinigameDice& dice = popups.CreateMinigameDice();
    dice.Init(data.Name, value, data.Reference, data.NumDice, data.SideDice, data.ModDice);
    // The labels are copied into the handler because `data` is only a reference and the dice may
    // end after the choice is gone. A pass hands `done` the success label, a failure the other.
    dice.OnEnd().Add([done = std::move(done), success = data.SuccessLabel,
                      fail = data.FailLabel](bool passed) { done(passed ? success : fail); });
}

void BookController::CreateBadge(const Badge& badge) {
    GameManager& game = Game();
    std::shared_ptr<BadgeList> badges = game.GetBadges();
    // The list is made with the first badge and given to the game before the badge is added.
    if (!badges) {
        badges = std::make_shared<BadgeList>();
        game.SetBadges(badges);
    }
    // The play state keeps its own copy: nothing of the book is handed to it.
    if (!badges->Add(badge.Clone())) return;
    popups.CreateBadgeEarned().Render(badge.Id, badge.Text, badge.Value, badge.Description);
}

// The three lists are optional: one stays unset when its source does not exist, and is set but
// empty when the source has no entries. A game without a character thus differs from a character
// with no ranked stats.
void BookController::CreateScore(const EndOfTheStory& choice, std::function<void()> done) {
    IScore& score = popups.CreateScore();
    std::int32_t final = choice.Final;
    CoupleList rankList;
    if (const auto& ranks = MetaController::Meta.RankList) {
        rankList.emplace();
        for (const Rank& rank : *ranks) rankList->emplace_back(rank.Value, rank.Name);
    }
    GameManager& game = Game();
    CoupleList badges;
    if (auto list = game.GetBadges()) {
        badges.emplace();
        for (const auto& badge : list->Badges) badges->emplace_back(badge->Value, badge->Text);
    }
    CoupleList stats;
    if (auto character = game.GetCharacter()) {
        stats.emplace();
        // Stats without a rank are left out of the score.
        for (const auto& stat : character->Stats)
            if (stat->HasRank()) stats->emplace_back(stat->Value(), stat->Name());
    }
    score.Render(final, rankList, badges, stats);
    score.OnClose().Add(std::move(done));
}

// Undo ---------------------------------------------------------------------------------

BookController::Snapshot BookController::TakeSnapshot() const {
    // The pointers are shared, not copied. The page is kept apart from the book because the same
    // `Book` object moves on to other pages.
    return {book, book ? book->CurrentPage : nullptr};
}

// Puts the page back by assigning `CurrentPage` instead of calling `SetPage`, which would start a
// new paragraph change. Clearing `lastChoice` also makes answers from dialogs still open be
// ignored, as they no longer match it.
void BookController::Restore(const Snapshot& snapshot) {
    book = snapshot.book;
    if (book) book->CurrentPage = snapshot.page;
    lastChoice = nullptr;
}

}  // namespace bivio
