// Drives the story on the book screen: reads the chapter into a fresh book at every game
// start, runs the fixed sequence of effects at every paragraph change, and turns a clicked
// choice into the next paragraph (through the input dialog, the dice test or the score
// screen when the kind of choice asks for one). The only place the rules are applied
// during play. Reaches the screens through the interfaces of game/.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/IBookPopups.h"
#include "game/IBookView.h"
#include "model/Book.h"
#include "model/EndOfTheStory.h"
#include "model/MinigameDiceData.h"
#include "platform/Event.h"
#include "script/TextResources.h"

namespace bivio {

class GameManager;

class BookController {
  public:
    // Raised with the ending the reader took (after the score screen when it has one).
    static inline StaticEvent<std::shared_ptr<EndOfTheStory>> OnEndOfTheStory;
    // Raised as the last step of every paragraph change.
    static inline StaticEvent<std::shared_ptr<Page>> OnCurrentPageChanged;

    static inline const std::string INPUT_PLACEHOLDER = "Inserisci il testo...";
    static inline const std::string BOOK_TITLE = "Undefined";

    // Listens to game starts, to the view's clicks and to the books' page changes.
    BookController(IBookView& bookView, IBookPopups& popups,
                   std::shared_ptr<ITextResources> resources);
    ~BookController();
    BookController(const BookController&) = delete;
    BookController& operator=(const BookController&) = delete;

    // The running game's book (none before the first start).
    const std::shared_ptr<Book>& GetBook() const { return book; }
    const PageMap* Pages() const { return book ? &book->Pages : nullptr; }
    std::shared_ptr<Page> CurrentPage() const { return book ? book->CurrentPage : nullptr; }
    const std::shared_ptr<Choice>& LastChoice() const { return lastChoice; }
    const std::string& ChapterFilePath() const { return chapterFilePath; }

    // Enters the labelled paragraph with the whole paragraph-change sequence. False when it
    // failed (no such paragraph, or a rule that failed), leaving everything as it was.
    bool SetPage(const std::string& label);
    void Render(const Page& page);
    void CreateBacklinks();
    static std::vector<std::string> GetAllLabels(const Page& page);

    void OnChoiceButtonClickedHandler(const std::shared_ptr<Choice>& choice);
    // The paragraph-change sequence, for a page of this controller's book.
    void OnCurrentPageChangedHandler(const std::shared_ptr<Page>& currentPage);
    void OnGameStartingHandler() { Init(); }

    // Registers with the game manager and reads the chapter into a new book. A chapter that
    // is missing (ResourceError "Missing Resource " + path) or broken (ScriptError) throws
    // and leaves the previous book in place.
    void Init();
    std::shared_ptr<Book> InitBookModel();
    PageMap CreatePages(const std::string& filePath);

    void CreateInputDialog(const std::string& text, std::function<void(const std::string&)> done);
    void CreateMinigameDice(const MinigameDiceData& data,
                            std::function<void(const std::string&)> done);
    void CreateBadge(const Badge& badge);
    void CreateScore(const EndOfTheStory& choice, std::function<void()> done);

    // The book and its page, as a failed change puts them back.
    struct Snapshot {
        std::shared_ptr<Book> book;
        std::shared_ptr<Page> page;
    };
    Snapshot TakeSnapshot() const;
    // Puts the book and page back; the choice being taken is dropped.
    void Restore(const Snapshot& snapshot);

  private:
    GameManager& Game() const;
    void RunPageChange(const std::shared_ptr<Page>& page);
    void RaiseEndOfTheStory(const std::shared_ptr<EndOfTheStory>& choice);
    // Wraps a dialog's answer so that it acts only while the clicked choice is still the
    // one being taken on the paragraph it was clicked on.
    template <class... A>
    std::function<void(A...)> WhileCurrent(const std::shared_ptr<Choice>& choice,
                                           std::function<void(A...)> answer);
    // An answer (a prompt's text, a dice test's label) that leads on: the label it gives,
    // through the target's conditional jump, becomes the page, as one change.
    std::function<void(const std::string&)> LeadOn(
        const std::shared_ptr<Choice>& choice,
        std::function<std::string(const std::string&)> labelOf);

    IBookView& bookView;
    IBookPopups& popups;
    std::shared_ptr<ITextResources> resources;
    std::shared_ptr<Book> book;
    std::shared_ptr<Choice> lastChoice;
    std::string chapterFilePath = "Book/Capitolo";
    // Paragraph changes so far: an answer that arrives after one more is stale.
    std::uint64_t pageChanges = 0;
    // Handlers left in events that may outlive this controller check it first.
    std::shared_ptr<char> alive = std::make_shared<char>();
    HandlerId gameStartingHandler = 0;
    HandlerId pageChangedHandler = 0;
};

}  // namespace bivio
