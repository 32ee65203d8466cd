// The book as the rules read it, one value: the chapter's paragraphs, the description and
// the template characters. The rules only read it, so one book serves the running game and
// any number of headless plays on other threads; the one thing that changes in it is the
// binding the book controller gives the requirements of the paragraph it draws, which the
// rules never look at.
#pragma once

#include <memory>
#include <string>

#include "model/Book.h"
#include "model/Character.h"
#include "model/GameStatus.h"
#include "model/Meta.h"
#include "script/CharacterParser.h"
#include "script/TextResources.h"

namespace bivio {

struct BookData {
    PageMap Pages;
    std::shared_ptr<const bivio::Meta> Meta = std::make_shared<const bivio::Meta>();
    std::shared_ptr<const CharacterMap> Characters = std::make_shared<const CharacterMap>();

    // None when no paragraph has that label.
    std::shared_ptr<Page> GetPage(const std::string& label) const;
    // A fresh copy of the template; throws std::out_of_range for an id the book lacks.
    std::shared_ptr<Character> GetCopyOfCharacter(const std::string& characterId) const;
    // Gives a play state that has no inventory a copy of the description's starting one, as
    // every game starts (a copy, so that each new game starts from the description's own).
    void GiveStartingInventory(GameStatus& status) const;

    // The three files of a book ("Book/Capitolo", "Book/Meta", "Book/Personaggi"), read
    // without a validator. Throws ResourceError for a missing file, ScriptError for a broken one.
    static BookData Read(ITextResources& texts);
};

using BookDataRef = std::shared_ptr<const BookData>;

}  // namespace bivio
