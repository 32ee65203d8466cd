/*
 * Draws a character into the footer's two child views and slides the footer by its upper anchor.
 * Show and Hide test `isShown` and flip it when the slide is started, not when it ends. ShowThis
 * and HideThis build the animation without reading or setting that flag, so a direct call leaves
 * it as it was.
 */
#include "ui/book/FooterView.h"

#include "engine/Element.h"
#include "engine/Engine.h"
#include "ui/AudioManager.h"
#include "ui/book/AvatarView.h"
#include "ui/book/StatContainerController.h"
#include "ui/sheet/SheetPanel.h"

namespace bivio {

namespace {
// Both slides use this sound; without an audio manager they are silent.
void PlayFooter() {
    if (AudioManager::Instance) AudioManager::Instance->PlayFooter();
}
}  // namespace

void FooterView::Awake() {
    // References set beforehand are kept; only missing ones are looked up among the children.
    if (!statContainerController)
        statContainerController = GetComponentInChildren<StatContainerController>(true);
    if (!avatarView) avatarView = GetComponentInChildren<AvatarView>(true);
}

void FooterView::Render(const std::shared_ptr<Character>& character) {
    if (character) {
        SetStats(*character);
        SetAvatar(character->Id(), SheetPanel::DisplayName(*character));
    } else {
        ClearStats();
        ClearAvatar();
    }
}

void FooterView::Show() {
    if (isShown) return;
    ShowThis();
    isShown = true;
}

void FooterView::Hide(std::function<void()> done) {
    if (!isShown) return;
    HideThis(std::move(done));
    // Already false while the footer is still sliding out, so a `Show` in that time starts its own
    // slide.
    isShown = false;
}

SequenceHandle FooterView::ShowThis() {
    Element& e = GetElement();
    auto seq = NewSequence(GetEngine(), &e);
    seq->OnStart(PlayFooter);
    // The fade needs a canvas group; without one the footer only slides.
    if (auto* group = GetComponent<CanvasGroup>()) seq->Join(TweenAlpha(*group, 1, SHOW_SECONDS));
    seq->Join(TweenAnchorMax(e, SHOWN_ANCHOR, SHOW_SECONDS));
    seq->SetEase(Ease::OutBack);
    return seq;
}

SequenceHandle FooterView::HideThis(std::function<void()> done) {
    Element& e = GetElement();
    auto seq = NewSequence(GetEngine(), &e);
    seq->InsertCallback(0, PlayFooter);
    if (auto* group = GetComponent<CanvasGroup>())
        seq->Join(TweenAlpha(*group, 0, HIDE_FADE_SECONDS));
    // Only the top edge moves, from 0.1 down to 0, in a third of the fade's time (0.45 s against
    // 1.35 s).
    seq->Join(TweenAnchorMax(e, HIDDEN_ANCHOR, HIDE_MOVE_SECONDS));
    seq->SetEase(Ease::InOutBack);
    if (done) seq->OnComplete(std::move(done));
    return seq;
}

void FooterView::SetStats(const Character& characterModel) {
    if (auto* strip = statContainerController.Get()) strip->Render(characterModel.Stats);
}

void FooterView::ClearStats() {
    if (auto* strip = statContainerController.Get()) strip->Clear();
}

void FooterView::SetAvatar(const std::string& characterId, const std::string& name) {
    if (auto* avatar = avatarView.Get()) avatar->Render(characterId, name);
}

void FooterView::ClearAvatar() {
    if (auto* avatar = avatarView.Get()) avatar->Clear();
}

}  // namespace bivio
