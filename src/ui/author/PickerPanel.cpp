#include "ui/author/PickerPanel.h"

#include "base/Log.h"
#include "engine/Engine.h"
#include "ui/UIController.h"
#include "ui/UIManager.h"

namespace bivio {

PickerPanel::PickerPanel(PickerParts& p) : parts(&p) {
    // The handlers stay in the controls; they do nothing once the panel is gone.
    std::weak_ptr<char> token = alive;
    auto relay = [this, token](const Ref<Button>& button, Event<>& event) {
        if (Button* b = button.Get())
            b->OnClick.Add([this, token, &event] {
                if (token.lock()) event.Invoke();
            });
    };
    relay(p.up, up);
    relay(p.confirm, confirm);
    relay(p.cancel, cancel);
    if (InputField* f = p.field.Get())
        f->OnSubmit.Add([this, token](const std::string& typed) {
            if (token.lock()) submitted.Invoke(typed);
        });
}

void PickerPanel::Render(const std::string& title, const std::string& path,
                         const std::vector<PickerEntry>& entries, const std::string& problem) {
    PickerParts* p = parts.Get();
    if (!p) return;
    if (Label* l = p->title.Get()) l->text = title;
    if (Label* l = p->path.Get()) l->text = path;
    if (Label* l = p->problem.Get()) {
        l->text = problem;
        l->GetElement().SetActive(!problem.empty());
    }
    Element* list = p->list.Get();
    if (!list) return;
    for (Element* child : list->Children()) {
        // Out of sight at once: the destruction takes effect at the end of the frame.
        child->SetActive(false);
        child->Destroy();
    }
    std::weak_ptr<char> token = alive;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        Element* e = p->GetEngine().Instantiate(p->entryButton, list);
        if (!e) return;
        if (Label* l = e->GetComponentInChildren<Label>())
            l->text = entries[i].folder ? entries[i].name + "/" : entries[i].name;
        if (Button* b = e->GetComponentInChildren<Button>())
            b->OnClick.Add([this, token, i] {
                if (token.lock()) chosen.Invoke(i);
            });
    }
}

void PickerPanel::Close() {
    if (PickerParts* p = parts.Get()) p->GetElement().Destroy();
}

InAppPicker::ViewFactory PickerPanel::Factory(Engine& engine, std::string templateName) {
    // Every panel made is kept for the picker's life: its pick may speak to it until it ends.
    auto panels = std::make_shared<std::vector<std::unique_ptr<PickerPanel>>>();
    return [&engine, templateName, panels]() -> IPickerView* {
        // On the screen shown on top, whose layers it blocks while it is up.
        Element* parent = nullptr;
        for (const auto& name : UIManager::Names())
            if (UIController* screen = UIManager::Find(name); screen && screen->IsOn())
                parent = &screen->GetElement();
        if (!parent && UIManager::Instance && UIManager::Instance->canvas)
            parent = &UIManager::Instance->canvas->GetElement();
        Element* root = engine.Instantiate(templateName, parent);
        PickerParts* parts = root ? root->GetComponent<PickerParts>() : nullptr;
        if (!parts) {
            if (root) root->Destroy();
            return nullptr;
        }
        panels->push_back(std::make_unique<PickerPanel>(*parts));
        return panels->back().get();
    };
}

}  // namespace bivio
