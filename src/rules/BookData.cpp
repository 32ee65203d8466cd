/*
 * Loads a book's three texts into one value and answers the rules' lookups in it. Read parses
 * pages, description and characters in that order, and a text that cannot be loaded ends it with
 * an exception, so no half-filled book is returned.
 */
#include "rules/BookData.h"

#include "script/ChapterParser.h"
#include "script/CharacterController.h"
#include "script/MetaParser.h"

namespace bivio {

std::shared_ptr<Page> BookData::GetPage(const std::string& label) const {
    const auto* page = Pages.find(label);
    return page ? *page : nullptr;
}

std::shared_ptr<Character> BookData::GetCopyOfCharacter(const std::string& characterId) const {
    return CharacterController::CopyOf(*Characters, characterId);
}

void BookData::GiveStartingInventory(GameStatus& status) const {
    // An inventory already there is kept, and a description without one leaves the status as it
    // is.
    if (!status.Inventory && Meta->Inventory) status.Inventory = Meta->Inventory->Clone();
}

BookData BookData::Read(ITextResources& texts) {
    auto load = [&texts](const std::string& path) {
        auto text = texts.LoadText(path);
        if (!text) throw ResourceError(path);
        return std::move(*text);
    };
    BookData book;
    book.Pages = ChapterParser::Parse(load("Book/Capitolo"), nullptr);
    book.Meta = std::make_shared<const bivio::Meta>(MetaParser::Parse(load("Book/Meta"), nullptr));
    book.Characters = std::make_shared<const CharacterMap>(
        CharacterParser::Parse(load("Book/Personaggi"), nullptr));
    return book;
}

}  // namespace bivio
