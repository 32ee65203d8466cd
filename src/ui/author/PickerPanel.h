// The app's own folder and file picker on screen, where the desktop has none: a card with the
// title, the folder shown, one button per folder and file in it, a path field, and the buttons
// to go up, confirm and cancel. Its template makes the elements (PickerParts, on the picker's
// root); the pick drives a PickerPanel over them. The panel is an object of its own that the
// picker keeps, so that a pick whose elements went with their screen finds it not Alive
// instead of reaching into freed elements.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Element.h"
#include "engine/TemplateLibrary.h"
#include "engine/controls/Button.h"
#include "engine/controls/InputField.h"
#include "engine/controls/Label.h"
#include "services/InAppPicker.h"

namespace bivio {

class Engine;

class PickerParts : public Component {
  public:
    Ref<Label> title;
    Ref<Label> path;
    Ref<Label> problem;
    // The area the entries' buttons are made in, from `entryButton`.
    Ref<Element> list;
    Template entryButton;
    Ref<InputField> field;
    Ref<Button> up;
    Ref<Button> confirm;
    Ref<Button> cancel;
};

class PickerPanel : public IPickerView {
  public:
    // Listens to the parts' controls.
    explicit PickerPanel(PickerParts& parts);

    void Render(const std::string& title, const std::string& path,
                const std::vector<PickerEntry>& entries, const std::string& problem) override;
    void Close() override;
    bool Alive() const override { return bool(parts); }

    Event<std::size_t>& OnEntryChosen() override { return chosen; }
    Event<const std::string&>& OnPathSubmitted() override { return submitted; }
    Event<>& OnUp() override { return up; }
    Event<>& OnConfirm() override { return confirm; }
    Event<>& OnCancel() override { return cancel; }

    // For InAppPicker: each pick's panel made from `templateName` under the screens' canvas.
    static InAppPicker::ViewFactory Factory(Engine& engine, std::string templateName);

  private:
    Ref<PickerParts> parts;
    std::shared_ptr<char> alive = std::make_shared<char>();
    Event<std::size_t> chosen;
    Event<const std::string&> submitted;
    Event<> up, confirm, cancel;
};

}  // namespace bivio
