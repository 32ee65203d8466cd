/*
 * Turns templates into live dialogs and popups for the callers of `IBookPopups`. Each `Create...`
 * method passes its template to `Create`, which returns the wanted component or null, so callers
 * must expect null.
 */
#include "ui/book/BookScreen.h"

#include "base/Assert.h"
#include "engine/Engine.h"
#include "session/GameManager.h"
#include "ui/book/BookView.h"
#include "ui/book/ClosingCard.h"
#include "ui/dialogs/DialogController.h"

namespace bivio {

void BookScreen::Awake() {
    if (!bookView) bookView = GetComponent<BookView>();
}

BookController* BookScreen::Controller() const {
    return GameManager::Instance ? GameManager::Instance->GetBookController() : nullptr;
}

template <class T>
T* BookScreen::Create(const Template& tmpl) {
    Element* canvas = GetEngine().FindWithTag(GameManager::UICANVAS_TAG);
    // Without a tagged canvas the new element goes under this screen's own element.
    Element* root = GetEngine().Instantiate(tmpl, canvas ? canvas : &GetElement());
    if (!BIVIO_VERIFY(root, "the template " + tmpl.name + " cannot be made")) return nullptr;
    for (Component* c : root->Components())
        if (auto* t = dynamic_cast<T*>(c)) return t;
    BIVIO_VERIFY(false, "the template " + tmpl.name + " does not carry what it is made for");
    root->Destroy();
    return nullptr;
}

IInputDialog* BookScreen::CreateInputDialog() {
    return Create<DialogController>(inputDialogTemplate);
}

IMinigameDice* BookScreen::CreateMinigameDice() {
    return Create<IMinigameDice>(diceTemplate);
}

IBadgeEarned* BookScreen::CreateBadgeEarned() {
    IBadgeEarned* popup = Create<IBadgeEarned>(badgeTemplate);
    auto* component = dynamic_cast<Component*>(popup);
    Element* button = menu.Get();
    // Indices compare only between siblings. Taking the menu's index puts each new popup after the
    // older ones and before the menu, the order `BadgeEarnedController::Restack` reads as age.
    if (component && button && button->Parent() == component->GetElement().Parent())
        component->GetElement().SetSiblingIndex(button->SiblingIndex());
    return popup;
}

IScore* BookScreen::CreateScore() {
    return Create<IScore>(scoreTemplate);
}

IClosingCard* BookScreen::CreateClosingCard() {
    // This template is optional: when it is not valid the result is null, without the failed check
    // `Create` would report.
    return closingCardTemplate.Valid() ? Create<IClosingCard>(closingCardTemplate) : nullptr;
}

}  // namespace bivio
