/*
 * Swaps what the scroll area shows by activating children of the viewport and pointing the scroll
 * content at one of them. A panel is put under the viewport with Add, then shown and removed by
 * its tag. Show hides everything first, which saves the book's scroll position, and Remove
 * restores the book at that position. After HideAll alone the current tag is empty.
 */
#include "ui/book/ScrollViewController.h"

#include "base/Log.h"
#include "engine/Engine.h"
#include "session/GameManager.h"

namespace bivio {

void ScrollViewController::Awake() {
    scrollRect = GetComponent<ScrollArea>();
    if (!scrollRect) {
        Log::Error("ScrollRect is null!");
        return;
    }
    // The hierarchy is fixed by position: the first child is the viewport, and its first child the
    // book.
    viewportTransform = GetElement().Child(0);
    if (!viewportTransform) {
        Log::Error("viewportTransform is null!");
        return;
    }
    bookTransform = viewportTransform->Child(0);
}

void ScrollViewController::Start() {
    if (GameManager* g = GameManager::Instance) {
        game = g;
        gameStarting = g->OnGameStarting.Add([this] { CloseSidePanel(); });
    }
}

void ScrollViewController::OnDestroy() {
    // The reference is asked again here, as the manager may be gone before this component.
    if (GameManager* g = game.Get()) g->OnGameStarting.Remove(gameStarting);
}

void ScrollViewController::CloseSidePanel() {
    if (currentShown.empty() || currentShown == BOOK) return;
    Remove(currentShown);
}

Element* ScrollViewController::Tagged(const std::string& tag) const {
    Element* found = GetEngine().FindWithTag(tag);
    if (!found) Log::Warning("No child with tag {}", tag);
    return found;
}

void ScrollViewController::Add(Element& rt) {
    if (auto* viewport = viewportTransform.Get()) rt.SetParent(viewport, true);
}

void ScrollViewController::Show(const std::string& tag) {
    // Looked up before anything is hidden, so that an unknown tag leaves the screen as it was.
    Element* shown = Tagged(tag);
    if (!shown) return;
    HideAll();
    if (auto* scroll = scrollRect.Get()) {
        scroll->content = shown;
        // A panel is read from its top, wherever the book was scrolled to.
        scroll->SetVerticalNormalizedPosition(1);
    }
    shown->SetActive(true);
    currentShown = tag;
}

void ScrollViewController::HideAll() {
    // Saved only while the book is the content: going from one panel to another keeps the book's
    // earlier position. It has to come before the content is cleared below.
    if (auto* scroll = scrollRect.Get();
        scroll && scroll->content && scroll->content == bookTransform)
        bookPosition = scroll->VerticalNormalizedPosition();
    if (auto* viewport = viewportTransform.Get())
        for (Element* child : viewport->Children()) child->SetActive(false);
    if (auto* scroll = scrollRect.Get()) scroll->content = nullptr;
    currentShown.clear();
}

void ScrollViewController::Remove(const std::string& tag) {
    Element* removed = Tagged(tag);
    if (!removed) return;
    removed->Destroy();
    if (auto* book = bookTransform.Get()) {
        book->SetActive(true);
        if (auto* scroll = scrollRect.Get()) {
            scroll->content = book;
            scroll->SetVerticalNormalizedPosition(bookPosition);
        }
    }
    currentShown = BOOK;
}

Routine ScrollViewController::ScrollToTop() {
    for (int i = 0; i < 3; ++i) co_await EndOfFrame{};
    // The scroll area is looked up after the wait, since it may have gone in those frames.
    if (auto* scroll = scrollRect.Get()) scroll->SetVerticalNormalizedPosition(1);
}

}  // namespace bivio
