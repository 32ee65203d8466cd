/*
 * Draws a page into the book's slots and reports which choice is pressed. `Render` replaces
 * pictures and text, rebuilds the choice buttons from scratch, then starts a routine that scrolls
 * up after the frame. Each button carries its own choice to `choiceButtonClicked`; nothing here
 * acts on it.
 */
#include "ui/book/BookView.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/Engine.h"
#include "engine/controls/Button.h"
#include "engine/controls/TextRole.h"
#include "model/TimedChoice.h"
#include "services/EngineServices.h"
#include "services/Resources.h"
#include "ui/book/Cooldown.h"
#include "ui/book/PicturesController.h"

namespace bivio {

namespace {

// What the text mode says after a choice's label: how long a timed one lasts, and that an
// ending ends the story (the window shows both in its own way).
std::string TextNote(const Choice& choice) {
    if (choice.Kind() == ChoiceKind::EndOfTheStory) return "fine della storia";
    if (choice.Kind() != ChoiceKind::TimedChoice) return {};
    float seconds = static_cast<const TimedChoice&>(choice).Lifetime;
    // The format drops trailing zeros and the comma is the Italian decimal mark: 2.5 gives "entro
    // 2,5 secondi", 1 gives "entro 1 secondo".
    std::string shown = fmt::format("{:g}", seconds);
    std::replace(shown.begin(), shown.end(), '.', ',');
    return "entro " + shown + (seconds == 1 ? " secondo" : " secondi");
}

}  // namespace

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

void BookView::SetPicture(Image* slot, const Boxed<Pix>& pix) {
    if (!slot) return;
    // Emptied first, so a page without this picture does not keep the previous page's.
    slot->picture = nullptr;
    if (!pix) return;
    PictureRef picture = PicturesController::Find(pix->Name);
    // Loaded anew each time: a missing picture is the rare case.
    if (!picture) picture = GetResources(GetEngine()).TryLoadPicture(PLACEHOLDER_PATH);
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
    // Hidden until the page proves to have choices; an empty list returns with the container still
    // hidden.
    container->SetActive(false);
    if (page.Choices.empty()) return;
    container->SetActive(true);
    for (const std::shared_ptr<Choice>& choice : page.Choices) {
        Element* button = GetEngine().Instantiate(choiceButtonTemplate, container);
        if (!button) continue;
        if (auto* label = button->GetComponentInChildren<Label>(true)) label->text = choice->Text;
        if (std::string note = TextNote(*choice); !note.empty()) TextRoleOf(*button).note = note;
        auto* clickable = button->GetComponent<Button>();
        // No requirement means usable. An unmet one leaves the button visible but not pressable,
        // and a timed choice still starts its countdown below.
        if (clickable && choice->Requirement && !choice->Requirement->IsChecked())
            clickable->interactable = false;
        // The kind is checked before the static cast, which does no check of its own.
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
    // Waits until the replaced buttons are gone and the new content is in place before moving the
    // scroll position; 1 is the top.
    co_await EndOfFrame{};
    if (auto* scroll = scrollRect.Get()) scroll->SetVerticalNormalizedPosition(1);
}

}  // namespace bivio
