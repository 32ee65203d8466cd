/*
 * Holds the game being played (its status, its state and the history of status copies) and makes
 * the saves and screen changes that follow from it. Starts, moves and steps back run through
 * `Transact`, which notes what is needed to undo them, runs the change, then either writes the
 * continue save and flushes once, or calls `RollBack`. Inside a change, entries leave the history
 * through `PopHistory`, `ClearHistory` and `ReplaceHistory`, which tell the open undo what they
 * took. Screen changes are routines numbered by `screenMoves`, so a newer one ends an older one.
 */
#include "session/GameManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "base/Assert.h"
#include "base/Debugger.h"
#include "base/Log.h"
#include "engine/ImmediateGui.h"
#include "model/SetEntitiesForRequirements.h"
#include "rules/StoryError.h"
#include "saves/Persistence.h"
#include "script/ScriptError.h"
#include "services/PreferenceStore.h"
#include "services/ResourceError.h"
#include "session/BookController.h"
#include "session/ports/IApplication.h"
#include "session/ports/ICharacterFooter.h"
#include "session/ports/IHeaderController.h"
#include "session/ports/IReaderMessage.h"
#include "session/ports/IScreenManager.h"

namespace bivio {

GameManager* GameManager::Instance = nullptr;

namespace {

// A reader's failure names its file and line.
std::string Describe(const std::exception& e) {
    if (auto* script = dynamic_cast<const ScriptError*>(&e)) return script->Diagnostic();
    return e.what();
}

// "Book/Meta" is the author's "Meta.txt".
std::string FileOf(const std::string& resourcePath) {
    // Without a slash `rfind` gives npos, and npos + 1 wraps to 0, so the whole path is the name;
    // a path that ends in a slash comes back unchanged.
    std::string name = resourcePath.substr(resourcePath.rfind('/') + 1);
    return name.empty() ? resourcePath : name + ".txt";
}

// A save that goes on from a paragraph the book no longer has: told on its own.
class OutdatedSave : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace

GameManager::~GameManager() {
    if (Instance == this) Instance = nullptr;
}

void GameManager::Awake() {
    // The first manager stays; a later one asks for its element's destruction. The checks against
    // `Instance` in `Start`, `Update` and `OnGui` keep it from acting in the meantime.
    if (Instance && Instance != this) {
        GetElement().Destroy();
        return;
    }
    Instance = this;
}

void GameManager::Start() {
    if (Instance != this) return;
    StartRoutine(StartUp());
}

void GameManager::Update() {
    if (Instance != this || !application) return;
    if (application->BackKeyPressed()) application->Quit();
}

void GameManager::OnGui(ImmediateGui& gui) {
    if (Instance != this || !Debugger::On(&Debugger::GAME_STATUS) || !gameStatus) return;
    gui.SetButtonFontSize(30);
    if (gameStatus->Character) gui.Label("CharacterId " + gameStatus->Character->Id());
    gui.Label("CurrentLabel " + gameStatus->CurrentLabel);
    gui.Label(std::string("IsCharacterShown ") + (gameStatus->IsFooterShown ? "True" : "False"));
}

void GameManager::OnDestroy() {
    // First, because the quitting handler holds `this` and would otherwise remain in the
    // application's event.
    SetApplication(nullptr);
    undo.reset();
    bookController.reset();
    if (Instance == this) Instance = nullptr;
}

// Collaborators ------------------------------------------------------------------------

void GameManager::SetBookController(std::unique_ptr<BookController> controller) {
    bookController = std::move(controller);
}
void GameManager::Register(IHeaderController& controller) {
    headerController = &controller;
}
void GameManager::Register(ICharacterFooter& footer) {
    characterFooter = &footer;
}
void GameManager::SetScreens(IScreenManager* s) {
    screens = s;
}
void GameManager::SetReaderMessage(IReaderMessage* message) {
    readerMessage = message;
}

void GameManager::SetApplication(IApplication* app) {
    if (application) application->OnQuitting().Remove(quittingHandler);
    quittingHandler = 0;
    application = app;
    // Leaving the app keeps the game to continue (nothing is written outside a game).
    if (application) quittingHandler = application->OnQuitting().Add([this] { SaveCurrent(); });
}

const BookData& GameManager::Book() const {
    static const BookData none;
    return bookController ? bookController->Data() : none;
}

// Games --------------------------------------------------------------------------------

bool GameManager::NewGame() {
    return Transact(GameChange::Start, [&] {
        ClearHistory();
        StartFromStatusSteps(GameStatus{});
    });
}

bool GameManager::StartFromStatus(GameStatus status) {
    return Transact(GameChange::Start, [&] { StartFromStatusSteps(std::move(status)); });
}

// Runs only inside a `Transact`: it replaces status, state and book step by step, and relies on
// the rollback when one of the steps throws.
void GameManager::StartFromStatusSteps(GameStatus status) {
    if (!BIVIO_VERIFY(bookController, "a game started without a book controller"))
        throw std::runtime_error("No book controller is set");
    gameStatus = std::move(status);
    state = GameState::STARTING;
    bookController->Init();
    if (OnGameStarting.HasSubscribers()) OnGameStarting.Invoke();
    Book().GiveStartingInventory(*gameStatus);
    // The `Transact` within `SetPage` joins the change already open, so a paragraph the rules
    // refuse leaves here as its own exception, the StoryError that `StartFromSave` looks for, with
    // its file and line still known.
    if (!bookController->SetPage(gameStatus->CurrentLabel))
        throw std::runtime_error("The first paragraph could not be entered");
    StartScreenRoutine(GoToBook());
    // Set once the paragraph is entered: the enclosing change writes the continue save only in
    // this state.
    state = GameState::STARTED;
}

bool GameManager::StartFromContinue() {
    return StartFromSave(CONTINUE_KEY, MESSAGE_NO_CONTINUE);
}

bool GameManager::StartFromCheckpoint() {
    return StartFromSave(CHECKPOINT_KEY, MESSAGE_NO_CHECKPOINT);
}

bool GameManager::StartFromSave(const std::string& key, const std::string& noSaveMessage) {
    std::optional<History> loaded;
    std::optional<std::string> keptAside;
    try {
        // Read before any change is opened, so an unusable save leaves the running game, if there
        // is one, as it was.
        loaded = Load(key, &keptAside);
    } catch (const std::exception& e) {
        Log::Error("The game under {} could not be loaded: {}", key, e.what());
        Tell(MESSAGE_START_FAILED);
        return false;
    }
    if (!loaded || loaded->Count() == 0) {
        // Nothing to start from: the reader stays where they are (the cover), told whether
        // there was nothing or a save that could not be read, and where that is kept.
        Log::Warning("No readable game under {}", key);
        if (!keptAside) {
            Tell(noSaveMessage);
            return false;
        }
        std::string message = fmt::format(fmt::runtime(MESSAGE_SAVE_DAMAGED), *keptAside);
        if (std::string file = PreferenceStore::Current().Location(); !file.empty())
            message += fmt::format(fmt::runtime(MESSAGE_SAVE_DAMAGED_FILE), file);
        Tell(message + ".");
        return false;
    }
    const std::string label = loaded->Entries().back().CurrentLabel;
    bool outdated = false;
    const bool started = Transact(GameChange::Start, [&] {
        ReplaceHistory(std::move(*loaded));
        // Entering its paragraph adds the copy back, so the history is again the saved one.
        GameStatus status = PopHistory();
        try {
            StartFromStatusSteps(std::move(status));
        } catch (const StoryError& e) {
            // Both are tested because a rule of the saved paragraph may itself fail to find
            // another one; then the saved label does exist and the failure is an ordinary one. The
            // controller still has the new book here, as nothing is rolled back yet.
            outdated = e.Failure().What == effect::Failure::Kind::NoSuchParagraph &&
                       !bookController->Data().GetPage(label);
            if (!outdated) throw;
            // The type tells `RollBack` to stay silent, so the reader gets the one message below.
            throw OutdatedSave("The saved paragraph \"" + label + "\" is not in the book");
        }
    });
    if (!started && outdated) {
        // The save is sound but belongs to another version of the book: kept aside, not
        // left to be overwritten by the next game.
        Persistence::WipeDamaged(key, "the paragraph \"" + label + "\" is not in the book");
        Tell(fmt::format(fmt::runtime(MESSAGE_SAVE_OUTDATED), label));
    }
    return started;
}

bool GameManager::HasContinue() const {
    return Persistence::Exists(CONTINUE_KEY);
}

bool GameManager::HasCheckpoint() const {
    return Persistence::Exists(CHECKPOINT_KEY);
}

void GameManager::OnEndOfTheStoryHandler(const std::shared_ptr<EndOfTheStory>&,
                                         Event<>* coverAfter) {
    // No longer STARTED, so the change that brought the ending does not write a continue save when
    // it closes, and `Write` refuses until the next start.
    state = GameState::FINISHED;
    if (gameStatus) gameStatus->CurrentLabel.clear();
    if (!coverAfter) {
        StartScreenRoutine(GoToCover());
        return;
    }
    Ref<GameManager> self(this);
    const std::uint64_t move = screenMoves;
    // The card may be closed after the manager is gone or another game has begun; a screen move
    // made since, say from 4 to 5, leaves the screens to that move.
    coverAfter->Add([self, move] {
        if (self && self->state == GameState::FINISHED && self->screenMoves == move)
            self->StartScreenRoutine(self->GoToCover());
    });
}

Routine GameManager::GoToBook() {
    return MoveTo("Book");
}

Routine GameManager::GoToCover() {
    return MoveTo("Cover");
}

Routine GameManager::MoveTo(std::string screen) {
    // A later move takes over: this one stops at its next step, so that a game ending while
    // the book is still fading in does not bring the book back over the cover.
    const std::uint64_t move = ++screenMoves;
    if (!screens) co_return;
    co_await screens->HideAll();
    if (move != screenMoves) co_return;
    co_await screens->Show(std::move(screen));
}

Routine GameManager::StartUp() {
    if (loadError) Tell(MESSAGE_BOOK_UNREADABLE + "\n\n" + *loadError, Notice::UntilRead);
    // Both windows keep their readings in the one store, which merges what each writes; the
    // reader is told once that "Continua la lettura" takes up the last one saved.
    if (auto shared = PreferenceStore::Current().OpenElsewhere()) Tell(*shared, Notice::UntilRead);
    if (Debugger::On(&Debugger::GO_BOOK)) {
        NewGame();
        co_return;
    }
    if (!screens) co_return;
    // Only read, not raised: the start-up takes no number of its own and gives way to whatever
    // move comes during the splash.
    const std::uint64_t move = screenMoves;
    co_await screens->Show("Splash");
    if (move != screenMoves) co_return;  // a game started meanwhile
    co_await screens->Show("Cover");
}

void GameManager::StartScreenRoutine(Routine routine) {
    if (!IsAwakened()) return;  // not in a scene (a bare manager of a tool): no screens
    StartRoutine(std::move(routine));
}

// Entities and drawing -----------------------------------------------------------------

std::shared_ptr<IGetSet> GameManager::GetEntity(EntityType entityType) {
    // Outside a game the entities are read from an empty status, static so that it is still there
    // after the call.
    static const GameStatus none;
    return StatusEntities(gameStatus ? *gameStatus : none).GetEntity(entityType);
}

void GameManager::RenderBookElements(const Page& page, const FooterAction& footer) {
    if (headerController) headerController->Render(page, Book().Meta->Title.value_or(""));
    if (bookController) bookController->Render(page);
    if (!characterFooter) {
        // Without a footer to slide, it is out at once.
        if (footer.ClearFlagWhenHidden && gameStatus) gameStatus->IsFooterShown = false;
        return;
    }
    ICharacterFooter& view = *characterFooter;
    if (footer.Show) view.Show();
    // A footer that stays is drawn at once; for one that slides out, the drawing waits for the
    // callback of `Hide`.
    if (!footer.Hide) {
        view.Render(GetCharacter());
        return;
    }
    // Drawn from the play state as it is when the slide ends.
    Ref<GameManager> self(this);
    const bool clear = footer.ClearFlagWhenHidden;
    view.Hide([self, &view, clear] {
        if (!self) return;
        view.Render(self->GetCharacter());
        if (clear && self->gameStatus) self->gameStatus->IsFooterShown = false;
    });
}

// Play state ---------------------------------------------------------------------------

GameStatus* GameManager::Status(const char* what) {
    if (!BIVIO_VERIFY(gameStatus, std::string(what) + " while no game is being played"))
        return nullptr;
    return &*gameStatus;
}

void GameManager::SetCurrentLabel(const std::string& label) {
    if (auto* s = Status("SetCurrentLabel")) s->CurrentLabel = label;
}
void GameManager::SetFooterShown(bool shown) {
    if (auto* s = Status("SetFooterShown")) s->IsFooterShown = shown;
}
bool GameManager::IsFooterShown() const {
    return gameStatus && gameStatus->IsFooterShown;
}
void GameManager::SetCharacter(const std::string& characterId) {
    if (auto* s = Status("SetCharacter")) s->Character = Book().GetCopyOfCharacter(characterId);
}
void GameManager::RemoveCharacterModel() {
    if (auto* s = Status("RemoveCharacterModel")) s->Character = nullptr;
}
std::shared_ptr<Character> GameManager::GetCharacter() const {
    return gameStatus ? gameStatus->Character : nullptr;
}
void GameManager::SetInventory(std::shared_ptr<Inventory> inventory) {
    if (auto* s = Status("SetInventory")) s->Inventory = std::move(inventory);
}
std::shared_ptr<Inventory> GameManager::GetInventory() const {
    return gameStatus ? gameStatus->Inventory : nullptr;
}
void GameManager::ClearInventory() {
    if (gameStatus && gameStatus->Inventory) gameStatus->Inventory->Clear();
}
void GameManager::SetBadges(std::shared_ptr<BadgeList> badges) {
    if (auto* s = Status("SetBadges")) s->BadgeList = std::move(badges);
}
std::shared_ptr<BadgeList> GameManager::GetBadges() const {
    return gameStatus ? gameStatus->BadgeList : nullptr;
}

// Leaves `gameStatus` set but moved-from. `PutPlayState` must follow, or the change must fail so
// that `RollBack` restores its copy; nothing may read the status in between.
PlayState GameManager::TakePlayState(std::shared_ptr<Choice> lastChoice) {
    if (!BIVIO_VERIFY(gameStatus, "a move of the story while no game is being played"))
        throw std::runtime_error("No game is being played");
    return PlayState{std::move(*gameStatus), std::move(lastChoice)};
}

void GameManager::PutPlayState(PlayState next) {
    gameStatus = std::move(next.Status);
}

// History and saves --------------------------------------------------------------------

void GameManager::UpdateHistory() {
    if (auto* s = Status("UpdateHistory")) UpdateHistory(s->Clone());
}

void GameManager::UpdateHistory(GameStatus copy) {
    // A book without history keeps one entry: after paragraphs 1, 2 and 3 only the copy of 3 is
    // left, which is enough to save and continue but not to go back.
    if (!Book().Meta->HasHistory) ClearHistory();
    history.Push(std::move(copy));
}

bool GameManager::CanGoBack() const {
    // The last entry is the current paragraph itself, so going back needs a second one under it.
    return state == GameState::STARTED && gameStatus && !gameStatus->CurrentLabel.empty() &&
           gameStatus->CurrentLabel != FIRST_LABEL && history.Count() >= 2;
}

bool GameManager::Back() {
    return Transact(GameChange::PageChange, [&] {
        if (!BIVIO_VERIFY(bookController, "Back without a book controller"))
            throw std::runtime_error("No book controller is set");
        if (history.Count() < 2) throw std::runtime_error("There is no paragraph to go back to");
        PopHistory();  // the copy of the current paragraph
        // With entries 1, 5 and 9, the two pops take 9 and 5; entering 5 then pushes its copy,
        // which leaves 1 and 5.
        gameStatus = PopHistory();
        // A prompt or dice test left open is not answered into the paragraph gone back to.
        bookController->DropLastChoice();
        if (!bookController->SetPage(gameStatus->CurrentLabel))
            throw std::runtime_error("The previous paragraph could not be entered");
    });
}

bool GameManager::Save(const std::string& key) {
    if (!Write(key, true)) return false;
    // Inside a change the flush is left to its end, so true then means only that the store has the
    // text.
    return undo || Flush();
}

bool GameManager::SaveCheckpoint() {
    // The continue save goes first because its encoder is then passed to the checkpoint's write as
    // the twin.
    if (!Write(CONTINUE_KEY, true)) return false;
    return Write(CHECKPOINT_KEY, true, &CONTINUE_KEY) && (undo || Flush());
}

bool GameManager::Write(const std::string& key, bool durable, const std::string* twin) {
    if (state != GameState::STARTED) {
        Log::Warning("SAVE CALLED WHEN STATE <> STARTED!");
        return false;
    }
    PreferenceStore& store = PreferenceStore::Current();
    SaveEncoder& encoder = encoders[key];
    const SaveEncoder* same = nullptr;
    if (twin)
        if (auto it = encoders.find(*twin); it != encoders.end()) same = &it->second;
    auto write = [&] { return encoder.Write(store, key, history, Persistence::Cipher(), same); };
    // A change that fails puts the text back as it was before the change.
    if (undo)
        undo->saves.Write(store, key, encoder, write);
    else
        write();
    if (std::find(unflushed.begin(), unflushed.end(), key) == unflushed.end())
        unflushed.push_back(key);
    // One durable write makes the whole flush durable: a checkpoint asks for it, and the continue
    // save that follows with false does not take it back.
    flushDurable = flushDurable || durable;
    return true;
}

bool GameManager::Flush() {
    if (unflushed.empty()) return true;
    PreferenceStore& store = PreferenceStore::Current();
    // The list is emptied before the store is tried, so a failure is logged once for these keys
    // and not again with the next ones.
    const std::vector<std::string> keys = std::exchange(unflushed, {});
    try {
        if (std::exchange(flushDurable, false))
            store.Save();
        else
            store.SaveUnsynced();
    } catch (const PreferenceStoreError& e) {
        // The game goes on; the store keeps the change and tries again at the next flush. The
        // reader is told once, with what the store says is wrong, not at every save point.
        for (const std::string& key : keys)
            Log::Error("The game could not be saved under {}: {}", key, e.what());
        if (!saveFailureTold)
            Tell(PreferenceStore::Current().Problem().value_or(MESSAGE_SAVE_FAILED),
                 Notice::UntilRead);
        saveFailureTold = true;
        return false;
    }
    // A flush that works arms the notice again, so a later failure is told anew.
    saveFailureTold = false;
    for (const std::string& key : keys) Log::Info("HISTORY SAVED WITH KEY {}", key);
    return true;
}

// Nothing is returned both for an absent save and for an unreadable one; `keptAside` is touched
// only in the second case. The history being played is not changed.
std::optional<History> GameManager::Load(const std::string& key,
                                         std::optional<std::string>* keptAside) {
    const bool verbose = Debugger::On(&Debugger::SERIALIZATION);
    if (verbose) Log::Info("{}", key);
    auto setAside = [&](const std::exception& e) {
        std::optional<std::string> kept = Persistence::WipeDamaged(key, e.what());
        if (keptAside) *keptAside = std::move(kept);
        return std::nullopt;
    };
    std::optional<Persistence::Records> records;
    try {
        records = Persistence::Load(key);
    } catch (const std::exception& e) {
        return setAside(e);
    }
    if (!records) return std::nullopt;
    if (verbose) Log::Info("{} history is not null", key);
    // Without history only the newest record counts: a, b, c becomes c. The size test also keeps
    // `end() - 1` from being formed on an empty list.
    if (!Book().Meta->HasHistory && records->size() > 1)
        records->erase(records->begin(), records->end() - 1);
    History loaded;
    try {
        const BookData& book = Book();
        loaded.Deserialize(*records, [&book](const std::string& characterId) {
            return book.GetCopyOfCharacter(characterId);
        });
    } catch (const std::exception& e) {
        // A save that names a character or repeats an item this book cannot take back is
        // as unreadable as a broken one; it is set aside, not destroyed.
        return setAside(e);
    }
    return loaded;
}

// `historyKeep` counts the entries from before the change that are still in place at the bottom.
// From 3 entries a pop leaves 2, below 3, so the entry is cloned for the undo and the count
// becomes 2. After a push, the next pop comes back to 2, which is not below 2, so the entry added
// by the change itself is not recorded.
GameStatus GameManager::PopHistory() {
    GameStatus last = history.Pop();
    if (undo && !undo->wholeHistory && history.Count() < undo->historyKeep) {
        undo->historyKeep = history.Count();
        undo->historyRemoved.push_back(last.Clone());
    }
    return last;
}

void GameManager::ClearHistory() {
    // Old entries are handed to the undo newest first, as `PopHistory` does, so `RestoreHistory`
    // can treat both alike. Once the whole history was replaced, the present one belongs to the
    // change and can simply go.
    if (undo && !undo->wholeHistory) {
        while (history.Count() > undo->historyKeep) history.Pop();  // added by this change
        while (history.Count() > 0) undo->historyRemoved.push_back(history.Pop());
        undo->historyKeep = 0;
    } else {
        history.Clear();
    }
}

void GameManager::ReplaceHistory(History replacement) {
    if (undo && !undo->wholeHistory) {
        // Puts back what the change has popped so far, so that `wholeHistory` is the complete one
        // from before it. A second replacement does not come here and keeps that first one.
        RestoreHistory(*undo);
        undo->wholeHistory = std::move(history);
    }
    history = std::move(replacement);
}

void GameManager::RestoreHistory(Undo& u) {
    if (u.wholeHistory) {
        history = std::move(*u.wholeHistory);
        u.wholeHistory.reset();
        return;
    }
    while (history.Count() > u.historyKeep) history.Pop();
    // Collected newest first, so put back from the end: 3 and 2 taken off 1 return as 2, then 3.
    for (auto it = u.historyRemoved.rbegin(); it != u.historyRemoved.rend(); ++it)
        history.Push(std::move(*it));
    u.historyRemoved.clear();
    u.historyKeep = history.Count();
}

ReplayResult GameManager::ReloadBook(BookData fresh) {
    ReplayResult result;
    if (!bookController) return result;
    if (state != GameState::STARTED || !gameStatus) {
        // No paragraph to play on from: the new description waits for the next `Init`.
        bookController->SetDescription(fresh.Meta, fresh.Characters);
        return result;
    }
    result = ReplayHistory(fresh, history, fresh.Meta->HasHistory);
    // Without a page nothing is taken over: game, history and book are still the old ones.
    if (!result.Page) return result;
    // Status and history are exchanged before `Adopt`, which binds and draws the paragraph from
    // them. The clone leaves the caller its own status in the result.
    gameStatus = result.Status.Clone();
    history = std::move(result.Replayed);
    result.Replayed = History{};
    try {
        bookController->Adopt(std::move(fresh), result.Page, result.Footer);
    } catch (const std::exception& e) {
        Log::Error("The paragraph \"{}\" could not be drawn again: {}", result.Page->Label,
                   e.what());
    }
    return result;
}

// Changes as one step ------------------------------------------------------------------

bool GameManager::Transact(GameChange kind, const std::function<void()>& change) {
    // A change within a change joins the outer one: its exceptions pass through, and saving,
    // flushing and undoing are left to the outermost call.
    if (undo) {
        change();
        return true;
    }
    Undo& u = undo.emplace();
    if (gameStatus) u.status = gameStatus->Clone();
    u.state = state;
    // The history is not copied here; only its size is noted, and the entries a change removes are
    // collected as they go.
    u.historyKeep = history.Count();
    if (bookController) {
        auto snapshot = bookController->TakeSnapshot();
        u.hadBook = true;
        u.book = std::move(snapshot.book);
        u.data = std::move(snapshot.data);
        u.page = std::move(snapshot.page);
    }
    try {
        change();
    } catch (const std::exception& e) {
        // Moved out and closed first, so that what `RollBack` does is not recorded as part of the
        // failed change.
        Undo failed = std::move(*undo);
        undo.reset();
        // What the change wrote is put back (RollBack), not written out.
        unflushed.clear();
        flushDurable = false;
        if (kind == GameChange::Start)
            Log::Report(fmt::format("The game could not start: {}", Describe(e)));
        else
            Log::Error("The paragraph could not be entered, staying on \"{}\": {}",
                       failed.page ? failed.page->Label : std::string(), Describe(e));
        RollBack(kind, failed, e);
        return false;
    } catch (...) {
        undo.reset();
        throw;
    }
    undo.reset();
    // The reading as it is now is the one to continue, written out with the change's other
    // saves in one flush. A save that cannot be made does not undo what the reader did.
    if (state == GameState::STARTED) {
        try {
            // Not durable, since it is made after each change of a started game; the flush is a
            // durable one only if a save within the change asked for it.
            Write(CONTINUE_KEY, false);
        } catch (const std::exception& e) {
            Log::Error("The reading could not be saved to continue: {}", e.what());
        }
    }
    Flush();
    return true;
}

void GameManager::RollBack(GameChange kind, Undo& u, const std::exception& failure) {
    // Status, state and history come first: the drawing further down reads the restored values.
    gameStatus = std::move(u.status);
    state = u.state;
    RestoreHistory(u);
    if (!u.saves.Empty()) {
        PreferenceStore& store = PreferenceStore::Current();
        u.saves.Restore(store);
        try {
            store.Save();
        } catch (const PreferenceStoreError& e) {
            Log::Error("The saves could not be put back: {}", e.what());
        }
    }
    if (u.hadBook && bookController) bookController->Restore({u.book, u.data, u.page});
    // The restored play state is a copy: the paragraph still shown is bound and drawn
    // again from it, so that its choices and the footer test the live entities.
    if (kind == GameChange::PageChange && state == GameState::STARTED && bookController && u.page &&
        gameStatus) {
        // A failure to draw is only logged, so the reader still gets the message about the change
        // itself.
        try {
            SetEntitiesForRequirements::Execute(*u.page, *this);
            RenderBookElements(*u.page);
        } catch (const std::exception& e) {
            Log::Error("The paragraph \"{}\" could not be drawn again: {}", u.page->Label,
                       e.what());
        }
    }
    if (dynamic_cast<const OutdatedSave*>(&failure)) return;  // its own message follows
    const std::string where = Where(failure);
    const std::string& message =
        kind == GameChange::Start ? MESSAGE_START_FAILED : MESSAGE_PAGE_FAILED;
    Tell(where.empty() ? message : message + " (" + where + ")",
         kind == GameChange::PageChange ? Notice::EndsReading : Notice::OnScreen);
}

std::string GameManager::Where(const std::exception& failure) {
    // "Capitolo.txt" and 12 give "Capitolo.txt, riga 12"; a line of 0 leaves the file name alone.
    auto place = [](const std::string& file, int line) {
        return line > 0 ? fmt::format("{}, riga {}", file, line) : file;
    };
    if (auto* story = dynamic_cast<const StoryError*>(&failure))
        return story->Failure().Line > 0 ? place(story->Failure().File, story->Failure().Line) : "";
    if (auto* script = dynamic_cast<const ScriptError*>(&failure))
        return script->File().empty() ? "" : place(script->File(), script->LineNumber());
    if (auto* missing = dynamic_cast<const ResourceError*>(&failure))
        return "manca il file " + FileOf(missing->Path());
    return "";
}

void GameManager::Tell(const std::string& message, Notice kind) {
    if (readerMessage) readerMessage->Tell(message, kind);
}

}  // namespace bivio
