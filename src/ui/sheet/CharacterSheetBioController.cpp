/*
 * Connects the biography view's events to page changes in the main scroll area. Render keeps the
 * character, shows the page and fills the view; OpenStat later passes that same character on to
 * the statistics page.
 */
#include "ui/sheet/CharacterSheetBioController.h"

#include "ui/book/ScrollViewController.h"
#include "ui/sheet/CharacterSheetBioView.h"
#include "ui/sheet/SheetPanel.h"

namespace bivio {

void CharacterSheetBioController::Awake() {
    view = GetComponent<CharacterSheetBioView>();
    if (auto* v = view.Get()) {
        Ref<CharacterSheetBioController> self(this);
        v->OnClose.Add([self] {
            if (self) self->Close();
        });
        v->OnStat.Add([self] {
            if (self) self->OpenStat();
        });
    }
    scrollViewController = SheetPanel::FindScrollView(GetEngine());
}

void CharacterSheetBioController::Render(const std::shared_ptr<Character>& _character) {
    character = _character;
    if (auto* scroll = scrollViewController.Get()) {
        scroll->Add(GetElement());
        scroll->Show(TAG);
    }
    // A null character still leaves the page shown, but its view is not filled.
    if (auto* v = view.Get(); v && character) v->Render(*character);
}

void CharacterSheetBioController::Close() {
    if (auto* scroll = scrollViewController.Get()) scroll->Remove(TAG);
}

void CharacterSheetBioController::OpenStat() {
    Ref<CharacterSheetBioController> self(this);
    SheetPanel::OpenStats(
        GetEngine(), statsTemplate,
        [self] {
            if (self) self->Close();
        },
        character);
}

}  // namespace bivio
