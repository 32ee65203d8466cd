/*
 * Draws a page into the screen's pictures, text and choice buttons, and passes a clicked choice on
 * to whoever subscribed. Each drawing replaces the previous buttons entirely, and a routine then
 * returns the scroll area to the top.
 */
#include "ui/BookView.h"

#include "model/TimedChoice.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Resources.h"
#include "ui/Cooldown.h"
#include "ui/PicturesController.h"

namespace bivio {

void BookView::Awake() {
    if (!scrollRect) scrollRect = GetComponentInChildren<ScrollArea>(true);
}

void BookView::Render(const Page& page) {
    SetPicture(ImageUp.Get(), page.PixUp);
    SetPicture(ImageDown.Get(), page.PixDown);
    if (auto* text = BookText.Get()) text->text = page.Text;
    RenderChoices(page);
    StartRoutine(ScrollToTop());
}

void BookView::SetPicture(Image* slot, const std::optional<Pix>& pix) {
    if (!slot) return;
    // Cleared first, so a paragraph without a picture does not keep the one before.
    slot->picture = nullptr;
    if (!pix) return;
    PictureRef picture = PicturesController::Find(pix->Name);
    // Loaded anew each time: a missing picture is the rare case.
    if (!picture) picture = GetEngine().GetResources().TryLoadPicture(PLACEHOLDER_PATH);
    slot->picture = std::move(picture);
}

void BookView::RenderChoices(const Page& page) {
    Element* container = ChoicesContainer.Get();
    if (!container) return;
    for (Element* old : container->Children()) {
        // Out of sight at once; gone at the end of the frame.
        old->SetActive(false);
        old->Destroy();
    }
    // Stays hidden when the page has no choices.
    container->SetActive(false);
    if (page.Choices.empty()) return;
    container->SetActive(true);
    for (const std::shared_ptr<Choice>& choice : page.Choices) {
        Element* button = GetEngine().Instantiate(choiceButtonTemplate, container);
        if (!button) continue;
        if (auto* label = button->GetComponentInChildren<Label>(true)) label->text = choice->Text;
        auto* clickable = button->GetComponent<Button>();
        // A choice without a requirement stays clickable; only a requirement that does not hold
        // disables the button.
        if (clickable && choice->Requirement && !choice->Requirement->IsChecked())
            clickable->interactable = false;
        // The kind is tested first because the static cast below does no check of its own.
        if (choice->Kind() == ChoiceKind::TimedChoice)
            if (auto* cooldown = button->GetComponent<Cooldown>())
                cooldown->Go(static_cast<const TimedChoice&>(*choice).Lifetime);
        if (clickable)
            clickable->OnClick.Add([this, choice] {
                if (choiceButtonClicked.HasSubscribers()) choiceButtonClicked.Invoke(choice);
            });
    }
}

Routine BookView::ScrollToTop() {
    // Waits out the frame in which Render replaced the text and the buttons, so the position is
    // set after those changes; 1 is the top.
    co_await EndOfFrame{};
    if (auto* scroll = scrollRect.Get()) scroll->SetVerticalNormalizedPosition(1);
}

}  // namespace bivio
