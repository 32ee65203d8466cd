// Owns the book screen's main scroll area and swaps what it shows: the book content, or one
// side panel at a time (a character sheet page, the inventory, the badges). Panels are
// found by their tags; `CurrentShown` is the tag of what is shown ("Book" for the book). A
// page or panel left open when the reader went back to the cover is closed when the next game
// starts: it belongs to the last one.
#pragma once

#include <string>

#include "base/Event.h"
#include "engine/Component.h"
#include "engine/Element.h"
#include "engine/Routine.h"
#include "engine/controls/ScrollArea.h"

namespace bivio {

class GameManager;

class ScrollViewController : public Behaviour {
  public:
    static inline const std::string BOOK = "Book";

    Ref<ScrollArea> scrollRect;
    Ref<Element> viewportTransform;
    Ref<Element> bookTransform;

    // Logs "ScrollRect is null!" or "viewportTransform is null!" when the element lacks them.
    void Awake() override;
    // Listens to the game's starts (the game manager is made after the screens).
    void Start() override;
    void OnDestroy() override;

    // Moves a freshly created panel under the viewport, keeping its world placement.
    void Add(Element& rt);
    // Makes the active element with that tag the only content shown, from its top.
    void Show(const std::string& tag);
    // Destroys the element with that tag and brings the book content back.
    void Remove(const std::string& tag);
    // Hides every child of the viewport, the book content included.
    void HideAll();
    // Closes the page or panel shown, if one is: the book content comes back.
    void CloseSidePanel();
    // Scrolls to the top after three frames, once a new panel has been laid out.
    Routine ScrollToTop();

    const std::string& CurrentShown() const { return currentShown; }

  private:
    Element* Tagged(const std::string& tag) const;
    std::string currentShown = BOOK;
    Ref<GameManager> game;
    HandlerId gameStarting = 0;
    // Where the book was scrolled to when a panel replaced it.
    float bookPosition = 1;
};

}  // namespace bivio
