// The single owner of the game in progress: the live play state, the game state and the
// history of play states; it starts games (new, continued, from the checkpoint), hands the
// entities to the rules, has each paragraph drawn, saves, steps back, and returns to the
// cover when the story ends. It owns the book controller of its session (see GameSession)
// and reaches the screens only through the interfaces of game/.
//
// Every change of the game (a paragraph change, a start) runs as one step: when it fails
// (a statistic the character lacks, a chapter that cannot be read, a label that names no
// paragraph) the play state, the history, the game state, the book's page and the saves it
// wrote are put back as they were, the failure is logged, and the reader is told with a
// short message naming the file and line; the reader stays where they were.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Event.h"
#include "engine/Component.h"
#include "engine/Routine.h"
#include "model/EndOfTheStory.h"
#include "model/GameStatus.h"
#include "model/History.h"
#include "model/IGetSet.h"
#include "model/Page.h"
#include "rules/BookData.h"
#include "rules/GameState.h"
#include "rules/Replay.h"
#include "rules/Step.h"
#include "saves/SaveEncoder.h"
#include "saves/SaveJournal.h"
#include "session/ports/IGameOwner.h"
#include "session/ports/IReaderMessage.h"

namespace bivio {

class Book;
class BookController;
class IApplication;
class ICharacterFooter;
class IHeaderController;
class IReaderMessage;
class IScreenManager;

class GameManager : public Behaviour, public IGameOwner {
  public:
    // The first game manager awakened; later ones destroy themselves. The screens reach the
    // game through it; the game flow itself never does.
    static GameManager* Instance;
    // Raised at the start of every game, once its chapter is read and before its first
    // paragraph is entered (the screens prepare themselves: the pictures are loaded).
    Event<> OnGameStarting;

    static inline const std::string FIRST_LABEL = "1";
    static inline const std::string UICANVAS_TAG = "UICanvas";
    static inline const std::string SCROLLVIEW_MAIN_TAG = "ScrollViewMain";
    static inline const std::string CHECKPOINT_KEY = "lumeriacorvane.checkpoint.key";
    static inline const std::string CONTINUE_KEY = "lumeriacorvane.continue.key";

    // What the reader is told when something fails.
    static inline const std::string MESSAGE_PAGE_FAILED =
        "Non è possibile proseguire: questo punto del libro contiene un errore.";
    static inline const std::string MESSAGE_START_FAILED =
        "Non è possibile iniziare la partita: il libro contiene un errore.";
    static inline const std::string MESSAGE_NO_CONTINUE = "Non c'è una partita da continuare.";
    static inline const std::string MESSAGE_NO_CHECKPOINT =
        "Non c'è un checkpoint da cui ripartire.";
    static inline const std::string MESSAGE_SAVE_FAILED = "Non è stato possibile salvare.";
    static inline const std::string MESSAGE_BOOK_UNREADABLE = "Il libro non può essere letto.";
    // A save that goes on from a paragraph the book no longer has.
    static inline const std::string MESSAGE_SAVE_OUTDATED =
        "La partita salvata riprende dal paragrafo \"{}\", che il libro non contiene più: è "
        "stata messa da parte e non può essere continuata.";
    // A save that cannot be read, set aside under the key {0} (of the file {1}, when the store
    // is one: MESSAGE_SAVE_DAMAGED_FILE follows).
    static inline const std::string MESSAGE_SAVE_DAMAGED =
        "La partita salvata è danneggiata: è stata messa da parte e non può essere continuata. "
        "È conservata come \"{}\"";
    static inline const std::string MESSAGE_SAVE_DAMAGED_FILE = " nel file delle preferenze {}";

    GameManager() = default;
    ~GameManager() override;

    // Engine hooks: Awake claims Instance, Start runs the start-up routine, Update quits on
    // the back key, OnGui draws the GAME_STATUS overlay.
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnGui(ImmediateGui& gui) override;
    void OnDestroy() override;

    // The session's parts (GameSession::Build wires them; each may be absent headless).
    void SetBookController(std::unique_ptr<BookController> controller);
    void Register(IHeaderController& controller);
    void Register(ICharacterFooter& footer);
    void SetScreens(IScreenManager* screens);
    // Listens to the app's quitting; an app that goes away first unsets itself.
    void SetApplication(IApplication* app);
    void SetReaderMessage(IReaderMessage* message);
    // Why the description or the characters could not be read, told to the reader at
    // start-up (none when they could).
    void SetLoadError(std::optional<std::string> problem) { loadError = std::move(problem); }
    const std::optional<std::string>& LoadError() const { return loadError; }

    // Games. Each gives true when the game started; on failure the reader stays where they
    // were (see the header comment).
    bool NewGame();
    bool StartFromStatus(GameStatus status);
    bool StartFromContinue();
    bool StartFromCheckpoint();
    bool HasContinue() const;
    bool HasCheckpoint() const;
    // Ends the game: FINISHED, no current label, back to the cover (once `coverAfter` is
    // raised, when given, unless another game has started by then).
    void OnEndOfTheStoryHandler(const std::shared_ptr<EndOfTheStory>& choice,
                                Event<>* coverAfter = nullptr) override;

    // Screen routines: hide every screen, then show the book or the cover.
    Routine GoToBook();
    Routine GoToCover();
    // At the first frame: tell a book that cannot be read, then GO_BOOK or splash and cover.
    Routine StartUp();

    // The rules' view of the play state: the character, the inventory or the badge list
    // (each may be none). Throws std::invalid_argument "Entity {0} non prevista" for any
    // other value.
    std::shared_ptr<IGetSet> GetEntity(EntityType entityType) override;

    // Header (with the book description's title), paragraph, footer, in this order; the
    // footer slides as `footer` says.
    void RenderBookElements(const Page& page, const FooterAction& footer) override;
    void RenderBookElements(const Page& page) { RenderBookElements(page, {}); }

    // The live play state (none before the first game).
    GameStatus* GetGameStatus() { return gameStatus ? &*gameStatus : nullptr; }
    const History& GetHistory() const { return history; }
    GameState GetState() const override { return state; }
    BookController* GetBookController() const { return bookController.get(); }
    // The book of the running game (the description and characters alone before one).
    const BookData& Book() const;

    // Setters and getters of the play state. The setters need a game (without one they do
    // nothing: a wiring fault of ours); the getters give none or false.
    void SetCurrentLabel(const std::string& label);
    void SetFooterShown(bool shown);
    bool IsFooterShown() const;
    // A fresh copy of that character's template (throws for an id the book lacks).
    void SetCharacter(const std::string& characterId);
    void RemoveCharacterModel();
    std::shared_ptr<Character> GetCharacter() const;
    void SetInventory(std::shared_ptr<Inventory> inventory);
    std::shared_ptr<Inventory> GetInventory() const;
    // Empties the inventory when there is one.
    void ClearInventory();
    void SetBadges(std::shared_ptr<BadgeList> badges);
    std::shared_ptr<BadgeList> GetBadges() const;

    // The play state handed to a move of the rules and taken back from it (the book
    // controller's); within a change, which undoes a failed move.
    PlayState TakePlayState(std::shared_ptr<Choice> lastChoice) override;
    void PutPlayState(PlayState next) override;

    // History and saves.
    // A copy of the play state for the paragraph just entered (the only one when the book
    // keeps no history): the live one, or the copy a move took.
    void UpdateHistory();
    void UpdateHistory(GameStatus copy) override;
    // True on any paragraph but the first while a game is played and the history holds the
    // paragraph before.
    bool CanGoBack() const;
    // Enters the previous paragraph again from the play state it was entered with.
    bool Back();
    // Saves the history under `key`, only while a game is STARTED, and writes the store out at
    // once; within a change, when the change is over (once for all its saves). False when
    // nothing was written (wrong state, or a store that cannot write: logged, and told at the
    // first failure since the last save that was written).
    // Every change of a started game saves the reading to continue by itself (see Transact),
    // so a reader who is cut off loses at most the paragraph they were on.
    bool Save(const std::string& key);
    bool SaveCurrent() { return Save(CONTINUE_KEY); }
    // The checkpoint, and the reading to continue with it (the two are one text then).
    bool SaveCheckpoint() override;
    // The history saved under `key`; none when nothing is saved or it cannot be read (an
    // unreadable save is set aside and removed, and `keptAside`, when given, gets the key it is
    // kept under).
    std::optional<History> Load(const std::string& key,
                                std::optional<std::string>* keptAside = nullptr);

    // Live reload: the book read again replaces the one being played, and the history is
    // replayed on it (ReplayHistory) to bring the reader back to the same paragraph with the
    // same play state. Outside a game only the next game takes the new book. The game stays
    // as it was when no paragraph of the history can be entered in the new book.
    ReplayResult ReloadBook(BookData fresh);

    // Runs `change` as one step of the game (see the header comment). A call inside another
    // joins it: its failure undoes the outer change. False when it failed. A step that went
    // well in a started game ends with the reading saved to continue, written out with the
    // step's other saves in one flush.
    bool Transact(GameChange kind, const std::function<void()>& change) override;

    // Where a failure lies, for the reader: "Capitolo.txt, riga 42", "manca il file
    // Meta.txt"; empty when it names no place.
    static std::string Where(const std::exception& failure);

  private:
    // What a failed change is undone to.
    struct Undo {
        // Declared, so that clang (14) can make one in place in `undo` (the fuzz build).
        Undo() {}
        std::optional<GameStatus> status;
        GameState state;
        // The history: its first `historyKeep` entries are untouched; `historyRemoved` holds
        // the original entries taken off its end, newest first; or the whole original.
        std::size_t historyKeep = 0;
        std::vector<GameStatus> historyRemoved;
        std::optional<History> wholeHistory;
        SaveJournal saves;
        bool hadBook = false;
        std::shared_ptr<bivio::Book> book;
        BookDataRef data;
        std::shared_ptr<Page> page;
    };

    GameStatus* Status(const char* what);
    // Puts the save of the history under `key` into the store, to be written out by Flush;
    // `twin` is the key of a save of the same history, whose cipher text it takes.
    bool Write(const std::string& key, bool durable, const std::string* twin = nullptr);
    // Writes out what Write put in the store: synced to the disk when one of the saves asked
    // for it, else only past the program's own end (a crash, a kill).
    bool Flush();
    void StartFromStatusSteps(GameStatus status);
    bool StartFromSave(const std::string& key, const std::string& noSaveMessage);
    // History changes that a failed change can undo.
    GameStatus PopHistory();
    void ClearHistory();
    void ReplaceHistory(History replacement);
    void RestoreHistory(Undo& u);
    void RollBack(GameChange kind, Undo& u, const std::exception& failure);
    void Tell(const std::string& message, Notice kind = Notice::OnScreen);
    void StartScreenRoutine(Routine routine);
    Routine MoveTo(std::string screen);

    std::optional<GameStatus> gameStatus;
    History history;
    // By save key: what was written there last, so the next save writes only what changed.
    std::map<std::string, SaveEncoder> encoders;
    GameState state = GameState::INIT;
    std::optional<Undo> undo;

    std::unique_ptr<BookController> bookController;
    IHeaderController* headerController = nullptr;
    ICharacterFooter* characterFooter = nullptr;
    IScreenManager* screens = nullptr;
    IApplication* application = nullptr;
    IReaderMessage* readerMessage = nullptr;
    std::optional<std::string> loadError;
    std::uint64_t screenMoves = 0;
    HandlerId quittingHandler = 0;
    bool saveFailureTold = false;
    // The keys Write put in the store since the last flush, and whether one asks for a sync.
    std::vector<std::string> unflushed;
    bool flushDurable = false;
};

}  // namespace bivio
