/*
 * Fills a panel with the book's labels and turns picks and link presses into page changes. The
 * opening, a pick and a link all go through NavigateTo, which asks the controller for the page and
 * rebuilds both columns from wherever the controller then is. Page changes made elsewhere arrive
 * by the controller's event and end in the same Rebuild. The panel reports a link by column and
 * index, so the two label vectors must match the buttons shown. Load has to run first, since it
 * finds the controller the rest depends on.
 */
#include "ui/author/Navigator.h"

#include <algorithm>

#include "author/AlphanumComparator.h"
#include "base/Assert.h"
#include "base/Log.h"
#include "session/BookController.h"
#include "session/GameManager.h"

namespace bivio {

void Navigator::SetGame(GameManager* manager) {
    game = Ref<GameManager>(manager);
    gameGiven = true;
}

BookController* Navigator::Controller() const {
    // The controller lives as long as its game manager: one that is gone takes it along.
    GameManager* manager = game.Get();
    // The kept pointer is only compared here, so a controller the manager has replaced gives null
    // as well, and callers stop before using it.
    if (!manager || manager->GetBookController() != bookController) return nullptr;
    return bookController;
}

void Navigator::Start() {
    if (!BIVIO_VERIFY(view, "a navigator without its panel")) return;
    Load();
    BookController* controller = Controller();
    // The settings panel offers the navigator only during a game.
    auto page = controller ? controller->CurrentPage() : nullptr;
    if (page) {
        NavigateTo(page->Label);
        // The page is asked for again because the change may have ended elsewhere, and the caption
        // is set by hand because the page event is not yet followed.
        if (auto now = controller->CurrentPage()) view->SetCaption(now->Label);
    }
    Ref<Navigator> self(this);
    view->OnPicked().Add([self](const std::string& caption) {
        if (self) self->DropdownValueChanged(caption);
    });
    view->OnLinkPressed().Add([self](INavigatorView::Column column, std::size_t i) {
        if (self) self->LinkPressed(column, i);
    });
    if (controller)
        pageChanged = controller->OnCurrentPageChanged.Add([self](std::shared_ptr<Page> now) {
            if (self) self->UpdateNavigator(now);
        });
}

void Navigator::OnDestroy() {
    Detach();
}

void Navigator::Detach() {
    // The handler is removed only from the controller that holds it; the id is then zeroed, so a
    // second call removes nothing.
    if (BookController* controller = Controller(); controller && pageChanged)
        controller->OnCurrentPageChanged.Remove(pageChanged);
    pageChanged = 0;
    // The panel's handlers are left in it: it goes with the navigator's layer, maybe first,
    // and they reach nothing once the navigator is gone.
}

void Navigator::Load() {
    if (!view) return;
    view->SetOptions({});
    if (!gameGiven) game = Ref<GameManager>(GameManager::Instance);
    GameManager* manager = game.Get();
    bookController = manager ? manager->GetBookController() : nullptr;
    const PageMap* pages = bookController ? bookController->Pages() : nullptr;
    if (!pages) {
        Log::Warning("The navigator opened without a book");
        return;
    }
    // Must come before any column is built: SetLeftPanel only copies the page's Backlinks.
    bookController->CreateBacklinks();
    std::vector<std::string> labels;
    labels.reserve(pages->size());
    for (const auto& [label, page] : *pages) labels.push_back(page->Label);
    AlphanumComparator natural;
    // Labels that compare equal keep the order the page map gave them.
    std::stable_sort(
        labels.begin(), labels.end(),
        [&natural](const std::string& a, const std::string& b) { return natural(a, b); });
    view->SetOptions(labels);
}

void Navigator::NavigateTo(const std::string& label) {
    BookController* controller = Controller();
    if (!controller) return;
    // A copy: the label may be one of the columns', which the page change rebuilds.
    const std::string target = label;
    controller->SetPage(target);
    if (auto page = controller->CurrentPage()) Rebuild(*page);
}

void Navigator::UpdateNavigator(const std::shared_ptr<Page>& currentPage) {
    if (!currentPage || !view) return;
    view->SetCaption(currentPage->Label);
    Rebuild(*currentPage);
}

void Navigator::DropdownValueChanged(const std::string& caption) {
    NavigateTo(caption);
}

void Navigator::Rebuild(const Page& page) {
    SetRightPanel(page);
    SetLeftPanel(page);
}

void Navigator::SetRightPanel(const Page& currentPage) {
    // Kept as a member because LinkPressed later looks the label up by its index.
    right = BookController::GetAllLabels(currentPage);
    if (view) view->SetLinks(INavigatorView::Column::RIGHT, right);
}

void Navigator::SetLeftPanel(const Page& currentPage) {
    left = currentPage.Backlinks;
    if (view) view->SetLinks(INavigatorView::Column::LEFT, left);
}

void Navigator::LinkPressed(INavigatorView::Column column, std::size_t index) {
    const auto& labels = column == INavigatorView::Column::LEFT ? left : right;
    if (index >= labels.size()) return;
    // An ending names no paragraph: its button does nothing.
    if (column == INavigatorView::Column::RIGHT && labels[index] == END) return;
    NavigateTo(labels[index]);
}

void Navigator::Close() {
    if (view) view->CloseLayer();
}

void Navigator::StickToggle() {
    if (!view) return;
    // The cast drops the fraction: a y of 1 counts as the top and goes to 0, while 0 or 0.5 goes
    // to 1. The pivot moves along with the anchors, so the card stays inside the edge it is put
    // on.
    const bool atTop = static_cast<int>(view->AnchorMax().y) == 1;
    view->SetAnchorsAndPivot(atTop ? Vec2{0.5f, 0} : Vec2{0.5f, 1});
}

}  // namespace bivio
