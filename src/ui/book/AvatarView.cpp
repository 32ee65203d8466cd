/*
 * Shows a character's picture and name and turns a press on them into the static `AvatarClicked`
 * event, which all instances share. `Awake` hooks the button to `HandleClick`; `Render` and
 * `Clear` rewrite the caption and picture, and either may be absent.
 */
#include "ui/book/AvatarView.h"

#include "engine/Engine.h"
#include "engine/controls/TextRole.h"
#include "services/EngineServices.h"
#include "services/Resources.h"
#include "ui/AudioManager.h"

namespace bivio {

void AvatarView::Awake() {
    // References the template has already set are kept; the lookup on this element fills only
    // empty ones.
    if (!image) image = GetComponent<bivio::Image>();
    if (!button) button = GetComponent<bivio::Button>();
    if (auto* b = button.Get()) {
        b->OnClick.Add([this] { HandleClick(); });
        // Not one of the paragraph's choices: in text mode an entry of its own.
        TextRole& role = TextRoleOf(b->GetElement());
        role.kind = TextRole::Kind::Entry;
        role.word = TEXT_WORD;
    }
}

void AvatarView::Render(const std::string& characterId, const std::string& name) {
    if (auto* label = caption.Get()) label->text = name.empty() ? characterId : name;
    auto* slot = image.Get();
    if (!slot) return;
    Resources& resources = GetResources(GetEngine());
    // An id "anna" asks for "Book/UI/Footer/anna-avatar", then for the placeholder; if both fail
    // the slot is left without a picture.
    PictureRef picture = resources.TryLoadPicture(FOLDER + characterId + "-avatar");
    if (!picture) picture = resources.TryLoadPicture(PLACEHOLDER_PATH);
    slot->picture = std::move(picture);
}

void AvatarView::Clear() {
    if (auto* label = caption.Get()) label->text.clear();
    if (auto* slot = image.Get())
        slot->picture = GetResources(GetEngine()).TryLoadPicture(EMPTY_PATH);
}

void AvatarView::HandleClick() {
    if (AudioManager::Instance) AudioManager::Instance->PlayClick();
    if (AvatarClicked.HasSubscribers()) AvatarClicked.Invoke();
}

}  // namespace bivio
