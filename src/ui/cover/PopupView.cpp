/*
 * Turns the three buttons of the start popup into calls on the game manager. Clicks end in
 * `Start`, which lets one start through at a time by means of `starting`; `NewGame` may first put
 * a yes/no dialog in between. `Refresh` derives the buttons' state from that flag and from the
 * saves, each frame and right after a start. The flag falls again when a start fails or when the
 * screen called "Popup" is about to be shown.
 */
#include "ui/cover/PopupView.h"

#include <stdexcept>

#include "base/Assert.h"
#include "engine/Engine.h"
#include "services/PreferenceStore.h"
#include "session/GameManager.h"
#include "ui/UIController.h"
#include "ui/UIManager.h"
#include "ui/dialogs/YesNoDialog.h"

namespace bivio {

void PopupView::Require() const {
    if (!NewGameBtn || !CheckpointBtn || !ContinueBtn)
        throw std::runtime_error("Required Component Instance");
}

void PopupView::OnEnable() {
    Require();
    newGameHandler = NewGameBtn->OnClick.Add([this] { NewGame(); });
    checkpointHandler = CheckpointBtn->OnClick.Add([this] { StartFromCheckpoint(); });
    continueHandler = ContinueBtn->OnClick.Add([this] { StartFromContinue(); });
    // Attached once and kept through `OnDisable`, so the flag is also reset by a showing announced
    // while this component is disabled. The test of `showHandler` keeps a second enabling from
    // adding another handler.
    if (auto* manager = UIManager::Instance; manager && !showHandler)
        showHandler = manager->OnBeforeShow.Add([this](UIController& screen) {
            if (screen.Id() == "Popup") starting = false;
        });
    Refresh();
}

void PopupView::OnDisable() {
    Require();
    NewGameBtn->OnClick.Remove(newGameHandler);
    CheckpointBtn->OnClick.Remove(checkpointHandler);
    ContinueBtn->OnClick.Remove(continueHandler);
    // Zeroed so that no stale ids remain; `OnEnable` attaches new handlers.
    newGameHandler = checkpointHandler = continueHandler = 0;
}

void PopupView::OnDestroy() {
    if (auto* manager = UIManager::Instance) manager->OnBeforeShow.Remove(showHandler);
}

void PopupView::Update() {
    Refresh();
}

void PopupView::Refresh() {
    GameManager* game = GameManager::Instance;
    // Unlike `Require`, this tolerates a missing button or game manager: without a manager,
    // checkpoint and continue stay disabled.
    if (auto* b = NewGameBtn.Get()) b->interactable = !starting;
    if (auto* b = CheckpointBtn.Get()) b->interactable = !starting && game && game->HasCheckpoint();
    if (auto* b = ContinueBtn.Get()) b->interactable = !starting && game && game->HasContinue();
}

template <class F>
void PopupView::Start(F&& start) {
    GameManager* game = GameManager::Instance;
    if (!game || starting) return;
    // Set before the call, so a click that arrives while the start is running is refused.
    starting = true;
    // A start that failed leaves the reader on the cover with the popup still usable.
    if (!start(*game)) starting = false;
    // Shows the new state at once instead of at the next `Update`.
    Refresh();
}

void PopupView::NewGame() {
    GameManager* game = GameManager::Instance;
    // A save that holds nothing (an empty text) has nothing to lose.
    bool saved = game && game->HasContinue() &&
                 !PreferenceStore::Current().GetString(GameManager::CONTINUE_KEY, "").empty();
    // Without a dialog template the new game starts unasked. While a start is under way no dialog
    // opens either; the call falls through to `Start`, which refuses it.
    if (saved && !starting && confirmTemplate.Valid()) {
        AskBeforeNewGame();
        return;
    }
    Start([](GameManager& g) { return g.NewGame(); });
}

void PopupView::AskBeforeNewGame() {
    // A dialog already told to go no longer counts, so a click right after an answer may ask
    // again.
    if (confirm && !confirm->IsDestroyRequested()) return;  // already asking
    Element* root = GetEngine().Instantiate(confirmTemplate, &GetElement());
    auto* dialog = root ? root->GetComponent<YesNoDialog>() : nullptr;
    if (!BIVIO_VERIFY(dialog, "the template " + confirmTemplate.name + " has no yes/no dialog")) {
        if (root) root->Destroy();
        return;
    }
    confirm = root;
    dialog->Render(CONFIRM_TITLE, CONFIRM_BODY, CONFIRM_NO, CONFIRM_YES, false);
    // The handler holds a `Ref`, not `this`, so a yes that comes after the popup is gone does
    // nothing. A no has no handler here: the dialog just closes and the popup stays usable.
    Ref<PopupView> self(this);
    dialog->OnYes.Add([self] {
        if (self) self->Start([](GameManager& g) { return g.NewGame(); });
    });
}

void PopupView::StartFromCheckpoint() {
    Start([](GameManager& g) { return g.StartFromCheckpoint(); });
}

void PopupView::StartFromContinue() {
    Start([](GameManager& g) { return g.StartFromContinue(); });
}

}  // namespace bivio
