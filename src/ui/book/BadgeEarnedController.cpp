/*
 * Runs one badge popup and its place among its open siblings. `Render` fills the card, puts it
 * above its resting place and calls `Restack`, which moves every open popup to its slot; `Destroy`
 * marks the popup closing, slides it out and restacks the rest. The popups share no list: sibling
 * order under the common parent tells their age. `Awake` must come before `Render`, since it
 * records the resting height.
 */
#include "ui/book/BadgeEarnedController.h"

#include "engine/CanvasGroup.h"
#include "engine/Element.h"
#include "engine/Engine.h"
#include "engine/Tween.h"
#include "engine/controls/Button.h"
#include "engine/controls/TextRole.h"
#include "services/EngineServices.h"
#include "services/Resources.h"
#include "session/GameManager.h"
#include "ui/AudioManager.h"
#include "ui/book/ScrollViewController.h"

namespace bivio {

void BadgeEarnedController::Awake() {
    // Read before any tween moves the card; every later position is reckoned from this value.
    restY = GetElement().rect.anchoredPosition.y;
    // Its button is not one of the paragraph's choices: in text mode an entry of its own.
    if (auto* close = GetComponentInChildren<Button>(true)) {
        TextRole& role = TextRoleOf(close->GetElement());
        role.kind = TextRole::Kind::Entry;
        role.word = TEXT_WORD;
    }
    if (Element* main = GetEngine().FindWithTag(GameManager::SCROLLVIEW_MAIN_TAG))
        scroll = main->GetComponent<ScrollViewController>();
    // A popup left from the last game means nothing in the next one.
    if (GameManager* g = GameManager::Instance) {
        game = g;
        // The handler holds a `Ref` and tests it, so a popup already gone is not touched when a
        // new game starts.
        Ref<BadgeEarnedController> self(this);
        gameStarting = g->OnGameStarting.Add([self] {
            if (self) self->GetElement().Destroy();
        });
    }
}

void BadgeEarnedController::Update() {
    Element* frame = Frame.Get();
    if (!frame) return;
    auto* main = scroll.Get();
    // With no main scroll area to ask, the book counts as shown and the frame stays visible.
    bool bookShown = !main || main->CurrentShown() == ScrollViewController::BOOK;
    if (frame->ActiveSelf() != bookShown) frame->SetActive(bookShown);
}

void BadgeEarnedController::OnDestroy() {
    if (GameManager* g = game.Get()) g->OnGameStarting.Remove(gameStarting);
}

void BadgeEarnedController::Render(const std::string& id, const std::string& text, std::int32_t,
                                   const std::string& description) {
    if (AudioManager::Instance) AudioManager::Instance->PlayBadge();
    if (auto* name = BadgeName.Get()) name->text = text;
    if (auto* pix = BadgePix.Get()) {
        Resources& resources = GetResources(GetEngine());
        PictureRef picture = resources.TryLoadPicture(FOLDER + id);
        if (!picture) picture = resources.TryLoadPicture(PLACEHOLDER_PATH);
        pix->picture = std::move(picture);
    }
    if (auto* label = BadgeDescription.Get()) label->text = description;

    if (auto* group = GetComponent<CanvasGroup>()) {
        group->SetAlpha(0);
        TweenAlpha(*group, 1, ENTER_SECONDS)->SetEase(Ease::OutQuad).SetDelay(AFTER_BOUNCE_SECONDS);
    }
    // The card starts 90 units above its place: with `restY` at -200 it enters from -110.
    GetElement().rect.anchoredPosition.y = restY + SLIDE;
    // Raised just for this `Restack` call, so that the slide waits as long as the fade above.
    entering = true;
    Restack();
    entering = false;
}

void BadgeEarnedController::Destroy() {
    if (closing) return;
    // Set before `Restack`, which skips closing popups: otherwise a new move would kill the
    // leaving tween, and with it the callback that destroys the element.
    closing = true;
    Element& e = GetElement();
    if (auto* group = GetComponent<CanvasGroup>()) {
        // Gone for the reader at once: one click closes it once.
        group->interactable = false;
        group->blocksRaycasts = false;
        TweenAlpha(*group, 0, LEAVE_SECONDS)->SetEase(Ease::InQuad);
    }
    MoveTo(e.rect.anchoredPosition.y + SLIDE, LEAVE_SECONDS, Ease::InBack);
    Ref<Element> self(&e);
    moving->OnComplete([self] {
        if (self) self->Destroy();
    });
    Restack();
}

void BadgeEarnedController::MoveTo(float y, float seconds, Ease ease, float delay) {
    // One position tween at a time: the old one is killed and the new one starts from wherever the
    // card is now.
    if (moving) moving->Kill();
    Element& e = GetElement();
    moving = TweenAnchoredPosition(e, {e.rect.anchoredPosition.x, y}, seconds);
    moving->SetEase(ease);
    if (delay > 0) moving->SetDelay(delay);
}

void BadgeEarnedController::Restack() {
    Element* parent = GetElement().Parent();
    if (!parent) return;
    std::vector<BadgeEarnedController*> open;
    for (Element* child : parent->Children())
        if (auto* popup = child->GetComponent<BadgeEarnedController>();
            popup && !popup->closing && !child->IsDestroyRequested())
            open.push_back(popup);
    // Later siblings are drawn above: the newest is the last one.
    float below = 0;
    // Walks from newest to oldest: three open popups get `restY`, `restY` - 36 and `restY` - 72.
    for (auto it = open.rbegin(); it != open.rend(); ++it, below += STACK_STEP) {
        BadgeEarnedController& popup = **it;
        // True for the newest popup when it is the caller, which gives it the overshooting ease;
        // the delay also needs its member flag of the same name.
        bool entering = it == open.rbegin() && &popup == this;
        popup.MoveTo(popup.restY - below, ENTER_SECONDS, entering ? Ease::OutBack : Ease::OutQuad,
                     entering && popup.entering ? AFTER_BOUNCE_SECONDS : 0);
    }
}

}  // namespace bivio
