/*
 * Keeps the one running game, that is its play state, its history of paragraph copies and its
 * phase, and changes them together. Starts and steps back run inside Transact, which records what
 * the change takes away and has RollBack put it back when a std::exception comes out. A start sets
 * the play state, raises OnGameStarting so that the book is read, then enters the paragraph
 * through the registered BookController. A start from a save first loads the history and pops its
 * last copy as the play state. Screen moves run as routines of their own, where the latest move
 * wins.
 */
#include "game/GameManager.h"

#include <fmt/format.h>

#include <stdexcept>

#include "game/BookController.h"
#include "game/IApplication.h"
#include "game/ICharacterFooter.h"
#include "game/IHeaderController.h"
#include "game/IReaderMessage.h"
#include "game/IScreenManager.h"
#include "game/Persistance.h"
#include "model/SetEntitiesForRequirements.h"
#include "platform/Debugger.h"
#include "platform/ImmediateGui.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "script/CharacterController.h"
#include "script/MetaController.h"
#include "script/ScriptError.h"

namespace bivio {

GameManager* GameManager::Instance = nullptr;

namespace {

// Loading without the characters of the book is a wiring fault, not a damaged save.
class NoCharactersError : public std::logic_error {
  public:
    NoCharactersError() : std::logic_error("The characters of the book are not loaded") {}
};

// A reader's failure names its file and line.
std::string Describe(const std::exception& e) {
    if (auto* script = dynamic_cast<const ScriptError*>(&e)) return script->Diagnostic();
    return e.what();
}

}  // namespace

GameManager::~GameManager() {
    // Clears the pointer only when it is this object's own, so that a destroyed duplicate does not
    // unseat the manager in use.
    if (Instance == this) Instance = nullptr;
}

void GameManager::Awake() {
    // The first manager to awake stays. A second one removes its own element, and the checks on
    // Instance in Start, Update and OnGui keep it idle until it is gone.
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
    // The event is static and outlives this object, and its handler captures `this`.
    // SetApplication(nullptr) takes back the quitting handler for the same reason.
    BookController::OnEndOfTheStory.Remove(endOfStoryHandler);
    SetApplication(nullptr);
    if (Instance == this) Instance = nullptr;
}

// Collaborators ------------------------------------------------------------------------

void GameManager::Register(BookController& controller) {
    bookController = &controller;
}
void GameManager::Register(const CharacterController& controller) {
    characterController = &controller;
}
void GameManager::Register(IHeaderController& controller) {
    headerController = &controller;
}
void GameManager::Register(ICharacterFooter& footer) {
    characterFooter = &footer;
}
void GameManager::Unregister(const BookController& controller) {
    // Compared by address: when a new controller has registered before the old one leaves, the old
    // one's farewell must not remove the new one.
    if (bookController == &controller) bookController = nullptr;
    // A controller that goes away in the middle of a change must not be asked to restore its
    // snapshot in RollBack.
    if (undo && undo->controller == &controller) undo->controller = nullptr;
}
void GameManager::Unregister(const IHeaderController& controller) {
    if (headerController == &controller) headerController = nullptr;
}
void GameManager::Unregister(const ICharacterFooter& footer) {
    if (characterFooter == &footer) characterFooter = nullptr;
}
void GameManager::SetScreens(IScreenManager* s) {
    screens = s;
}
void GameManager::SetReaderMessage(IReaderMessage* message) {
    readerMessage = message;
}

void GameManager::SetApplication(IApplication* app) {
    // Has to run before the pointer changes, because the handler id belongs to the old
    // application's event.
    if (application) application->OnQuitting().Remove(quittingHandler);
    quittingHandler = 0;
    application = app;
    // Leaving the app keeps the game to continue (nothing is written outside a game).
    if (application) quittingHandler = application->OnQuitting().Add([this] { SaveCurrent(); });
}

// Games --------------------------------------------------------------------------------

bool GameManager::NewGame() {
    // Clearing the history happens inside the change, so a new game that fails to start gives the
    // reader the old history back.
    return Transact(GameChange::Start, [&] {
        ClearHistory();
        StartFromStatusSteps(GameStatus{});
    });
}

bool GameManager::StartFromStatus(GameStatus status) {
    return Transact(GameChange::Start, [&] { StartFromStatusSteps(std::move(status)); });
}

void GameManager::StartFromStatusSteps(GameStatus status) {
    // The play state must be in place before the event and SetPage, since Status() throws without
    // one. While the state is STARTING, Save refuses, so nothing is written for a game that may
    // still fail to start.
    gameStatus = std::move(status);
    state = GameState::STARTING;
    if (OnGameStarting.HasSubscribers()) OnGameStarting.Invoke();
    // A copy, so that every new game starts from the description's own inventory.
    if (!gameStatus->Inventory && MetaController::Meta.Inventory)
        gameStatus->Inventory = MetaController::Meta.Inventory->Clone();
    // Tested only after the event, because the BookController registers itself while handling
    // OnGameStarting.
    if (!bookController) throw std::logic_error("No book controller is registered");
    // A false result becomes an exception, since only an exception makes Transact roll the start
    // back.
    if (!bookController->SetPage(gameStatus->CurrentLabel))
        throw std::runtime_error("The first paragraph could not be entered");
    StartScreenRoutine(GoToBook());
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
    // Loading comes before Transact: a save that cannot be read leaves the running game untouched,
    // so there is nothing to roll back.
    try {
        loaded = Load(key);
    } catch (const std::exception& e) {
        Log::Error("The game under {} could not be loaded: {}", key, e.what());
        Tell(MESSAGE_START_FAILED);
        return false;
    }
    if (!loaded || loaded->Count() == 0) {
        // Nothing to start from: the reader stays where they are (the cover).
        Log::Warning("No readable game under {}", key);
        Tell(noSaveMessage);
        return false;
    }
    return Transact(GameChange::Start, [&] {
        ReplaceHistory(std::move(*loaded));
        // Entering its paragraph adds the copy back, so the history is again the saved one.
        GameStatus status = PopHistory();
        StartFromStatusSteps(std::move(status));
    });
}

bool GameManager::HasContinue() const {
    // Tells only that the key is held. The text under it may still prove unreadable, in which case
    // StartFromSave reports that there is no game.
    return Persistance::Exists(CONTINUE_KEY);
}

bool GameManager::HasCheckpoint() const {
    return Persistance::Exists(CHECKPOINT_KEY);
}

void GameManager::OnEndOfTheStoryHandler(const std::shared_ptr<EndOfTheStory>&) {
    // Leaving STARTED makes Save refuse and CanGoBack answer false, so the finished game is no
    // longer written or stepped back. The status object itself stays, for what still reads the
    // character or inventory.
    state = GameState::FINISHED;
    if (gameStatus) gameStatus->CurrentLabel.clear();
    StartScreenRoutine(GoToCover());
}

Routine GameManager::GoToBook() {
    return MoveTo("Book");
}

Routine GameManager::GoToCover() {
    return MoveTo("Cover");
}

// The name is taken by value because the routine keeps running after its caller has returned, and
// a reference could then point at a dead temporary.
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
    // Removing the former handler first keeps one subscription when the start-up runs again; two
    // would handle each ending twice.
    BookController::OnEndOfTheStory.Remove(endOfStoryHandler);
    endOfStoryHandler = BookController::OnEndOfTheStory.Add(
        [this](std::shared_ptr<EndOfTheStory> choice) { OnEndOfTheStoryHandler(choice); });
    if (Debugger::On(&Debugger::GO_BOOK)) {
        NewGame();
        co_return;
    }
    if (!screens) co_return;
    // Reads the counter without raising it, so the splash gives way to any move that begins
    // meanwhile and never cancels one.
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
    // Without a game each known kind gives null, which callers have to expect. Only a value
    // outside the three cases reaches the throw below.
    switch (entityType) {
        case EntityType::PERSONAGGIO:
            return gameStatus ? gameStatus->Character : nullptr;
        case EntityType::INVENTARIO:
            return gameStatus ? gameStatus->Inventory : nullptr;
        case EntityType::DISTINTIVO:
            return gameStatus ? gameStatus->BadgeList : nullptr;
    }
    // A value without a name is shown in the message as its number.
    std::string_view name = EnumName(entityType);
    throw std::invalid_argument(fmt::format(
        "Entity {0} non prevista",
        name.empty() ? std::to_string(static_cast<int>(entityType)) : std::string(name)));
}

void GameManager::RenderBookElements(const Page& page) {
    if (headerController)
        headerController->Render(page, MetaController::Meta.Title.value_or(std::string()));
    if (bookController) bookController->Render(page);
    if (characterFooter) characterFooter->Render(page);
}

// Play state ---------------------------------------------------------------------------

GameStatus& GameManager::Status() {
    // The setters below go through here and so throw when no game is being played, while the
    // getters answer null or false.
    if (!gameStatus) throw std::logic_error("No game is being played");
    return *gameStatus;
}

void GameManager::SetCurrentLabel(const std::string& label) {
    Status().CurrentLabel = label;
}
void GameManager::SetFooterShown(bool shown) {
    Status().IsFooterShown = shown;
}
bool GameManager::IsFooterShown() const {
    return gameStatus && gameStatus->IsFooterShown;
}
void GameManager::SetCharacter(const std::string& characterId) {
    GameStatus& status = Status();
    if (!characterController) throw NoCharactersError();
    // The character is looked up before the assignment, so a lookup that throws leaves the former
    // one in place. The game gets its own copy, and play does not alter the book's description.
    status.Character = characterController->GetCopyOfCharacter(characterId);
}
void GameManager::RemoveCharacterModel() {
    Status().Character = nullptr;
}
std::shared_ptr<Character> GameManager::GetCharacter() const {
    return gameStatus ? gameStatus->Character : nullptr;
}
void GameManager::SetInventory(std::shared_ptr<Inventory> inventory) {
    Status().Inventory = std::move(inventory);
}
std::shared_ptr<Inventory> GameManager::GetInventory() const {
    return gameStatus ? gameStatus->Inventory : nullptr;
}
void GameManager::ClearInventory() {
    // Empties the inventory object in place, so whoever already holds it sees it empty too.
    // Without a game or an inventory nothing happens.
    if (gameStatus && gameStatus->Inventory) gameStatus->Inventory->Clear();
}
void GameManager::SetBadges(std::shared_ptr<BadgeList> badges) {
    Status().BadgeList = std::move(badges);
}
std::shared_ptr<BadgeList> GameManager::GetBadges() const {
    return gameStatus ? gameStatus->BadgeList : nullptr;
}

// History and saves --------------------------------------------------------------------

void GameManager::UpdateHistory() {
    // A book without history keeps just the newest copy: enough to continue from, but below the
    // two that CanGoBack and Back need.
    if (!MetaController::Meta.HasHistory) ClearHistory();
    history.Add(Status());
}

bool GameManager::CanGoBack() const {
    // Two copies are needed because the last one is the current paragraph and the one before it is
    // the target.
    return state == GameState::STARTED && gameStatus && !gameStatus->CurrentLabel.empty() &&
           gameStatus->CurrentLabel != FIRST_LABEL && history.Count() >= 2;
}

bool GameManager::Back() {
    return Transact(GameChange::PageChange, [&] {
        if (!bookController) throw std::logic_error("No book controller is registered");
        // With copies A, B, C and the reader on C, the first pop drops C and the second takes B as
        // the play state. Entering B adds its copy again, leaving A, B.
        if (history.Count() < 2) throw std::runtime_error("There is no paragraph to go back to");
        PopHistory();  // the copy of the current paragraph
        gameStatus = PopHistory();
        if (!bookController->SetPage(gameStatus->CurrentLabel))
            throw std::runtime_error("The previous paragraph could not be entered");
    });
}

bool GameManager::Save(const std::string& key) {
    // Refuses during a start and after an ending, so a half-started or finished game does not
    // overwrite a good save.
    if (state != GameState::STARTED) {
        Log::Warning("SAVE CALLED WHEN STATE <> STARTED!");
        return false;
    }
    // Inside a change the text stored before it is noted, once per key: on a second save under the
    // same key the store already holds this change's own text, which must not be taken for the old
    // one.
    if (undo) {
        bool journaled = false;
        for (const auto& s : undo->saves) journaled = journaled || s.key == key;
        if (!journaled) {
            PreferenceStore& store = PreferenceStore::Current();
            undo->saves.push_back({key, store.HasKey(key), store.GetString(key)});
        }
    }
    try {
        Persistance::Save(key, history.Serialize(), true);
    } catch (const PreferenceStoreError& e) {
        // The game goes on; the store keeps the change and tries again at the next flush. The
        // reader is told once, with what the store says is wrong, not at every save point.
        Log::Error("The game could not be saved under {}: {}", key, e.what());
        if (!saveFailureTold)
            Tell(PreferenceStore::Current().Problem().value_or(MESSAGE_SAVE_FAILED));
        saveFailureTold = true;
        return false;
    }
    // A save that works arms the message again, so a later failure is told anew.
    saveFailureTold = false;
    Log::Info("HISTORY SAVED WITH KEY {}", key);
    return true;
}

std::optional<History> GameManager::Load(const std::string& key) {
    const bool verbose = Debugger::On(&Debugger::SERIALIZATION);
    if (verbose) Log::Info("{}", key);
    std::optional<Persistance::Records> records;
    try {
        records = Persistance::Load(key);
    } catch (const std::exception& e) {
        // Damaged text is handed over with its reason and counts as no save, so the reader gets
        // the "no game" message instead of an error.
        Persistance::WipeDamaged(key, e.what());
        return std::nullopt;
    }
    if (!records) return std::nullopt;
    if (verbose) Log::Info("{} history is not null", key);
    // A book without history keeps only the last record: of 7 records the first 6 are dropped and
    // the game continues from the seventh.
    if (!MetaController::Meta.HasHistory && records->size() > 1)
        records->erase(records->begin(), records->end() - 1);
    History loaded;
    try {
        loaded.Deserialize(*records, [this](const std::string& characterId) {
            if (!characterController) throw NoCharactersError();
            return characterController->GetCopyOfCharacter(characterId);
        });
    } catch (const NoCharactersError&) {
        // Must come before the general handler, which would otherwise set a good save aside merely
        // because the characters are not loaded.
        throw;
    } catch (const std::exception& e) {
        // A save that names a character or repeats an item this book cannot take back is
        // as unreadable as a broken one; it is set aside, not destroyed.
        Persistance::WipeDamaged(key, e.what());
        return std::nullopt;
    }
    return loaded;
}

GameStatus GameManager::PopHistory() {
    GameStatus last = history.Pop();
    // historyKeep is how many of the oldest copies are still untouched by this change. Starting
    // from 5, two pops note the fifth and then the fourth copy and leave 3. A copy added
    // afterwards and popped again brings the count back to 3, which is not below 3, so it is not
    // noted.
    if (undo && !undo->wholeHistory && history.Count() < undo->historyKeep) {
        undo->historyKeep = history.Count();
        undo->historyRemoved.push_back(last.Clone());
    }
    return last;
}

void GameManager::ClearHistory() {
    // Copies added by this change are thrown away; the older ones move to historyRemoved, newest
    // first, the same order in which PopHistory notes them.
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
        // Undoes any pops and additions of this change first, so that the history set aside is the
        // one from before it. From then on wholeHistory alone is enough, and later pops and clears
        // need no notes.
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
    // The notes run from newest to oldest, so they are read backwards. With 3 copies kept and the
    // fifth and fourth noted, the fourth goes back first, then the fifth.
    for (auto it = u.historyRemoved.rbegin(); it != u.historyRemoved.rend(); ++it) history.Add(*it);
    u.historyRemoved.clear();
    u.historyKeep = history.Count();
}

// Changes as one step ------------------------------------------------------------------

bool GameManager::Transact(GameChange kind, const std::function<void()>& change) {
    // A change within a change joins the outer one. It never returns false: its exception travels
    // up to the outermost call, which alone rolls back and tells the reader.
    if (undo) {
        change();
        return true;
    }
    Undo& u = undo.emplace();
    // A deep copy, because the change works on the live character, inventory and badges. With no
    // game before, it stays empty and a failure leads back to no game.
    if (gameStatus) u.status = gameStatus->Clone();
    u.state = state;
    // The history is not copied here; only what the change removes is noted, which keeps a page
    // change cheap in a long game.
    u.historyKeep = history.Count();
    u.controller = bookController;
    if (bookController) {
        auto snapshot = bookController->TakeSnapshot();
        u.book = std::move(snapshot.book);
        u.page = std::move(snapshot.page);
    }
    try {
        change();
    } catch (const std::exception& e) {
        // The record is moved out and `undo` emptied before rolling back, so that nothing done
        // there is noted as part of the failed change. The reference `u` is dead from here on.
        Undo failed = std::move(*undo);
        undo.reset();
        if (kind == GameChange::Start)
            Log::Error("The game could not start: {}", Describe(e));
        else
            Log::Error("The paragraph could not be entered, staying on \"{}\": {}",
                       failed.page ? failed.page->Label : std::string(), Describe(e));
        RollBack(kind, failed);
        return false;
    } catch (...) {
        // The record must go even here, or the next change would take itself for a nested one and
        // lose its own rollback.
        undo.reset();
        throw;
    }
    undo.reset();
    return true;
}

void GameManager::RollBack(GameChange kind, Undo& u) {
    // State and status come first, because the redraw at the end tests them and reads the restored
    // entities.
    gameStatus = std::move(u.status);
    state = u.state;
    RestoreHistory(u);
    if (!u.saves.empty()) {
        PreferenceStore& store = PreferenceStore::Current();
        for (const auto& s : u.saves) {
            // A key that did not exist is deleted, not set to empty text, since Exists would count
            // an empty entry as a saved game.
            if (s.existed)
                store.SetString(s.key, s.text);
            else
                store.DeleteKey(s.key);
        }
        try {
            store.Save();
        } catch (const PreferenceStoreError& e) {
            Log::Error("The saves could not be put back: {}", e.what());
        }
    }
    if (u.controller) u.controller->Restore({u.book, u.page});
    // The restored play state is a copy: the paragraph still shown is bound and drawn
    // again from it, so that its choices and the footer test the live entities.
    if (kind == GameChange::PageChange && state == GameState::STARTED && u.controller && u.page &&
        gameStatus) {
        // The rollback is already complete here, so a drawing that fails is only logged and the
        // reader still gets the message below.
        try {
            SetEntitiesForRequirements::Execute(*u.page, *this);
            RenderBookElements(*u.page);
        } catch (const std::exception& e) {
            Log::Error("The paragraph \"{}\" could not be drawn again: {}", u.page->Label,
                       e.what());
        }
    }
    Tell(kind == GameChange::Start ? MESSAGE_START_FAILED : MESSAGE_PAGE_FAILED);
}

void GameManager::Tell(const std::string& message) {
    // With no message screen set, the text is dropped and the game flow goes on.
    if (readerMessage) readerMessage->Tell(message);
}

}  // namespace bivio
