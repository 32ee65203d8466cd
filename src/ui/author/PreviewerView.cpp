/*
 * Sits between the previewer's controls and its controller: clicks leave as the view's own events,
 * and the setters write into the controls. Start hooks up only the controls set by then, so the
 * fields must be filled before it runs. Each control is looked up through its Ref at every use,
 * and one that is not there is skipped.
 */
#include "ui/author/PreviewerView.h"

namespace bivio {

void PreviewerView::Start() {
    Ref<PreviewerView> self(this);
    // The kind is copied into each handler, since the handler outlives this loop's binding.
    for (auto& [kind, ref] : buttons)
        if (Button* b = ref.Get())
            b->OnClick.Add([self, which = kind] {
                if (self) self->clicked.Invoke(which);
            });
    if (Toggle* t = shouldSaveToggle.Get())
        t->OnValueChanged.Add([self](bool on) {
            if (self) self->toggled.Invoke(on);
        });
    if (Button* b = validatorClose.Get())
        b->OnClick.Add([self] {
            if (self) self->closeClicked.Invoke();
        });
    if (Label* l = validatorText.Get())
        l->OnLinkClicked.Add([self](const std::string& link) {
            if (self) self->linkClicked.Invoke(link);
        });
}

void PreviewerView::SetToggle(bool on) {
    // Set without notifying, so a value the controller restores does not come back to it as a
    // toggled event.
    if (Toggle* t = shouldSaveToggle.Get()) t->SetIsOnWithoutNotify(on);
}

void PreviewerView::SetUsable(PreviewerButton button, bool usable) {
    auto it = buttons.find(button);
    if (it != buttons.end())
        if (Button* b = it->second.Get()) b->interactable = usable;
}

void PreviewerView::SetResult(BookFile file, Color background, const std::string& text) {
    const ResultButton& result = results[static_cast<std::size_t>(file)];
    if (Image* ground = result.ground.Get()) ground->color = background;
    if (Label* label = result.text.Get()) label->text = text;
}

void PreviewerView::SetVersionText(const std::string& text) {
    if (Label* l = versionText.Get()) l->text = text;
}

IValidatorPanel& PreviewerView::ActivateValidatorPanel() {
    if (Element* e = validatorGO.Get()) e->SetActive(true);
    return *this;
}

void PreviewerView::SetVisible(bool visible) {
    if (Element* e = validatorPanel.Get()) e->SetActive(visible);
}

void PreviewerView::SetText(const std::string& richText) {
    if (Label* l = validatorText.Get()) l->text = richText;
}

}  // namespace bivio
