// The book screen's own object: it makes the dialogs and popups the book controller asks for
// from their templates, under the screen's canvas: the dialogs over everything, the badge
// popups, which leave the header uncovered, before the menu button (so the menu stays the last
// control in the text of the screen, and the numbers of the others do not depend on it). The game
// itself is made by the session (GameSession) over this screen's view and popups.
#pragma once

#include "engine/Component.h"
#include "engine/TemplateLibrary.h"
#include "session/ports/IBookPopups.h"

namespace bivio {

class BookController;
class BookView;

class BookScreen : public Behaviour, public IBookPopups {
  public:
    // Each carries the component of its kind (DialogController, an IMinigameDice, an
    // IBadgeEarned, an IScore, an IClosingCard) on its root.
    Template inputDialogTemplate;
    Template diceTemplate;
    Template badgeTemplate;
    Template scoreTemplate;
    Template closingCardTemplate;
    Ref<BookView> bookView;
    // The header's menu button, a child of the canvas.
    Ref<Element> menu;

    void Awake() override;

    IInputDialog* CreateInputDialog() override;
    IMinigameDice* CreateMinigameDice() override;
    IBadgeEarned* CreateBadgeEarned() override;
    IScore* CreateScore() override;
    IClosingCard* CreateClosingCard() override;

    // The book controller of the game played on this screen (none before the session).
    BookController* Controller() const;

  private:
    template <class T>
    T* Create(const Template& tmpl);
};

}  // namespace bivio
