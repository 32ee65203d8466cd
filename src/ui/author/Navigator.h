// The paragraph navigator: a floating author's panel over the running book with the list of
// every label in natural order, the paragraphs that lead to the current one (left) and those
// it leads to (right). Picking a label or pressing a link enters that paragraph with the whole
// paragraph change; the panel follows every page change, the reader's own too, until it is
// destroyed. It draws through INavigatorView.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/Event.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "model/Page.h"
#include "ui/author/INavigatorView.h"

namespace bivio {

class BookController;
class GameManager;

class Navigator : public Behaviour {
  public:
    static inline const std::string END = "End";

    // The panel it draws on; must be set before the panel starts.
    void SetView(INavigatorView* panel) { view = panel; }
    // The game it navigates (the running one, GameManager::Instance, when not set).
    void SetGame(GameManager* manager);

    // Load, then NavigateTo the current paragraph (so that its page change runs once more),
    // then follow the list and the page changes.
    void Start() override;
    void OnDestroy() override;

    // Fills the list with every label of the book, sorted stably in natural order, after
    // the controller has made the back-links.
    void Load();
    // Enters `label` through the book controller, then rebuilds both columns from the page
    // it is on (the one before, when the change failed).
    void NavigateTo(const std::string& label);
    // Follows a page change: the caption shows its label and both columns are rebuilt.
    void UpdateNavigator(const std::shared_ptr<Page>& currentPage);
    void DropdownValueChanged(const std::string& caption);
    void SetRightPanel(const Page& currentPage);
    void SetLeftPanel(const Page& currentPage);
    void Close();
    // Moves the panel between the top and the bottom edge of the screen.
    void StickToggle();

    // What the columns show now.
    const std::vector<std::string>& LeftLabels() const { return left; }
    const std::vector<std::string>& RightLabels() const { return right; }

  private:
    BookController* Controller() const;
    void Rebuild(const Page& page);
    void LinkPressed(INavigatorView::Column column, std::size_t index);
    void Detach();

    INavigatorView* view = nullptr;
    Ref<GameManager> game;
    bool gameGiven = false;
    BookController* bookController = nullptr;
    std::vector<std::string> left, right;
    HandlerId pageChanged = 0;
};

}  // namespace bivio
