// Drives the story on the book screen: reads the chapter into a fresh book at every game
// start, and turns what the reader does (a click, a prompt's answer, a dice outcome, the
// score screen's close) into the next move of the rules (`Transition`), whose effects it then
// applies through the ports of game/: the history and the saves through the game manager,
// the dialogs and popups, the header, the paragraph and the footer.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Event.h"
#include "model/Book.h"
#include "model/EndOfTheStory.h"
#include "model/MinigameDiceData.h"
#include "rules/BookData.h"
#include "rules/Step.h"
#include "script/TextResources.h"
#include "session/ports/IBookPopups.h"
#include "session/ports/IBookView.h"
#include "session/ports/IGameOwner.h"

namespace bivio {

class BookController {
  public:
    // Raised with the ending the reader took (after the score screen when it has one), once
    // the game manager has ended the game.
    Event<std::shared_ptr<EndOfTheStory>> OnEndOfTheStory;
    // Raised as the last step of every paragraph change.
    Event<std::shared_ptr<Page>> OnCurrentPageChanged;

    static inline const std::string INPUT_PLACEHOLDER = "Inserisci il testo...";
    static inline const std::string BOOK_TITLE = "Undefined";

    // Listens to the view's clicks. `book` holds the description and the characters the
    // chapter is read with at every start.
    BookController(IGameOwner& game, IBookView& bookView, IBookPopups& popups,
                   std::shared_ptr<ITextResources> resources, BookData book);
    ~BookController();
    BookController(const BookController&) = delete;
    BookController& operator=(const BookController&) = delete;

    // The running game's book (none before the first start) and the rules' view of it.
    const std::shared_ptr<Book>& GetBook() const { return book; }
    const BookData& Data() const { return *data; }
    const BookDataRef& SharedData() const { return data; }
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

    // The description and characters the next Init reads the chapter with (the book being
    // played keeps its own until then).
    void SetDescription(std::shared_ptr<const bivio::Meta> meta,
                        std::shared_ptr<const CharacterMap> characters);
    const std::shared_ptr<ITextResources>& Resources() const { return resources; }

    // Live reload: plays on in `fresh` (read again) at `page`, one of its paragraphs, drawn as
    // a page change draws it but without the paragraph's rules (they were run by the replay);
    // a prompt or dice test left open is not answered into it.
    void Adopt(BookData fresh, std::shared_ptr<Page> page, const FooterAction& footer);

    // Reads the chapter into a new book. A chapter that is missing (ResourceError "Missing
    // Resource " + path) or broken (ScriptError) throws and leaves the previous book in place.
    void Init();
    std::shared_ptr<Book> InitBookModel();
    PageMap CreatePages(const std::string& filePath);

    void CreateInputDialog(const std::string& text, bool number,
                           std::function<void(const std::string&)> done);
    void CreateMinigameDice(const MinigameDiceData& data, std::int32_t value,
                            std::function<void(bool)> done);
    void CreateBadge(const Badge& badge);
    // Notes the ending among those reached, shows the closing card, ends the game.
    void CloseStory(const std::shared_ptr<EndOfTheStory>& ending);
    void CreateScore(const effect::ShowScore& score, std::function<void()> done);

    // The book, its page and the choice being taken, as a failed change puts them back.
    struct Snapshot {
        std::shared_ptr<Book> book;
        BookDataRef data;
        std::shared_ptr<Page> page;
    };
    Snapshot TakeSnapshot() const;
    // Puts the book and page back; the choice being taken is dropped.
    void Restore(const Snapshot& snapshot);
    // Forgets the choice being taken (its answer, if one comes, is then ignored).
    void DropLastChoice() { lastChoice = nullptr; }

  private:
    // One move of the rules, made and applied as one change of the game.
    bool Move(const std::function<Step(PlayState)>& rules);
    void Apply(Step& step);
    void Enter(const effect::Entered& entered);
    // Wraps an answer (a prompt's text, a dice outcome, the score's close) so that it leads
    // on only while the clicked choice is still the one being taken on its paragraph.
    template <class... A>
    std::function<void(A...)> WhileCurrent(std::function<void(A...)> answer);

    IGameOwner& game;
    IBookView& bookView;
    IBookPopups& popups;
    std::shared_ptr<ITextResources> resources;
    BookDataRef data;
    // Read again since the book being played was read (SetDescription).
    std::shared_ptr<const bivio::Meta> nextMeta;
    std::shared_ptr<const CharacterMap> nextCharacters;
    std::shared_ptr<Book> book;
    std::shared_ptr<Choice> lastChoice;
    std::string chapterFilePath = "Book/Capitolo";
    // Paragraph changes so far: an answer that arrives after one more is stale.
    std::uint64_t pageChanges = 0;
    // Handlers left in events that may outlive this controller check it first.
    std::shared_ptr<char> alive = std::make_shared<char>();
};

}  // namespace bivio
