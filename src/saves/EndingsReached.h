// The endings of a book that this reader has reached, kept in the preference store under one
// key per book: each ending counted once, however often it is reached, so the closing card
// can say how many of the book's endings are behind the reader.
#pragma once

#include <string>

#include "model/Book.h"

namespace bivio {

class EndingsReached {
  public:
    // The store's key for the book named `book` (its title, or the folder's name).
    static std::string Key(const std::string& book);
    // Notes the ending `ending` (its paragraph and button) and writes the store; gives how
    // many endings of the book have been reached, this one included. A store that cannot be
    // written keeps the change for its next save.
    static int Record(const std::string& book, const std::string& ending);
    static int Count(const std::string& book);
    // How one ending is named in the record: its paragraph and its button's text.
    static std::string Name(const std::string& label, const std::string& button);
    // How many endings the book has: every ending button of every paragraph, once.
    static int InBook(const PageMap& pages);
};

}  // namespace bivio
