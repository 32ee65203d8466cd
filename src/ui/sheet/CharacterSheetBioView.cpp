/*
 * Writes one character's biography into the page's labels and picture, then scrolls to the top.
 * Missing data is replaced field by field, so a character without a biography still gives a
 * complete page. The buttons only raise OnClose and OnStat, which the controller listens to.
 */
#include "ui/sheet/CharacterSheetBioView.h"

#include <optional>

#include "base/Log.h"
#include "engine/Engine.h"
#include "services/EngineServices.h"
#include "services/Resources.h"
#include "ui/book/ScrollViewController.h"
#include "ui/sheet/SheetPanel.h"

namespace bivio {

namespace {

void Set(const Ref<Label>& label, const std::optional<std::string>& value,
         const std::string& absent = {}) {
    if (auto* l = label.Get()) l->text = value ? *value : absent;
}

}  // namespace

void CharacterSheetBioView::Awake() {
    Ref<CharacterSheetBioView> self(this);
    if (auto* b = CloseBtn.Get())
        b->OnClick.Add([self] {
            if (self) self->Close();
        });
    if (auto* b = GoStatBtn.Get())
        b->OnClick.Add([self] {
            if (self) self->GoStat();
        });
    scrollViewController = SheetPanel::FindScrollView(GetEngine());
}

void CharacterSheetBioView::Render(const Character& character) {
    const std::string& id = character.Id();
    Resources& resources = GetResources(GetEngine());
    // For the id "demo" this tries "Book/Pix/demo-full", then "Book/UI/Footer/demo-avatar", then
    // the shared placeholder.
    PictureRef picture = resources.TryLoadPicture(FULL_FOLDER + id + "-full");
    if (!picture) picture = resources.TryLoadPicture(AVATAR_FOLDER + id + "-avatar");
    if (!picture) picture = resources.TryLoadPicture(PLACEHOLDER_PATH);
    if (auto* image = AvatarBio.Get(); image && picture) {
        image->picture = std::move(picture);
        // Must follow the assignment, since the native size is that of the picture now set.
        image->SetNativeSize();
    }

    // Static so that the reference below stays valid; its fields stand for a character with no
    // biography.
    static const CharacterBio none;
    const CharacterBio& bio = character.CharacterBio ? *character.CharacterBio : none;
    if (auto* name = Name.Get()) {
        name->text = SheetPanel::DisplayName(character);
        if (auto* nick = Nick.Get(); nick && nick->text.empty()) name->text += ",";
    }
    Set(Nick, bio.Nick);
    Set(Job, bio.Job);
    Set(Motto, bio.Motto);
    // The replacement agrees with the Italian noun: età and altezza are feminine, sesso and peso
    // masculine.
    Set(Age, bio.Age, UNKNOWN_FEMININE);
    Set(Sex, bio.Sex, UNKNOWN_MASCULINE);
    Set(Height, bio.Height, UNKNOWN_FEMININE);
    Set(Weight, bio.Weight, UNKNOWN_MASCULINE);
    Set(History, bio.History);
    ScrollToTop();
}

void CharacterSheetBioView::ScrollToTop() {
    auto* scroll = scrollViewController.Get();
    if (!scroll) {
        Log::Warning("No scrollViewController");
        return;
    }
    // The routine is started on the scroll controller, not on this page.
    scroll->StartRoutine(scroll->ScrollToTop());
}

void CharacterSheetBioView::Close() {
    SheetPanel::Raise(OnClose);
}

void CharacterSheetBioView::GoStat() {
    SheetPanel::Raise(OnStat);
}

}  // namespace bivio
