// The previewer screen's controls as its template makes them, for its controller: the buttons
// by what they do, the remember toggle, each file's result button (a coloured ground under its
// text, so that a result that cannot be opened keeps its green), the version text, and the
// message list's panel (its object, rich text with links, close button).
#pragma once

#include <array>
#include <map>
#include <string>

#include "engine/Component.h"
#include "engine/Element.h"
#include "engine/controls/Button.h"
#include "engine/controls/Image.h"
#include "engine/controls/Label.h"
#include "engine/controls/Toggle.h"
#include "ui/author/IPreviewerView.h"
#include "ui/author/ValidatorView.h"

namespace bivio {

class PreviewerView : public Behaviour, public IPreviewerView, public IValidatorPanel {
  public:
    struct ResultButton {
        Ref<Button> button;
        Ref<Image> ground;
        Ref<Label> text;
    };

    std::map<PreviewerButton, Ref<Button>> buttons;
    Ref<Toggle> shouldSaveToggle;
    // By BookFile: chapter, characters, description.
    std::array<ResultButton, 3> results;
    Ref<Label> versionText;
    Ref<Element> validatorGO;
    Ref<Element> validatorPanel;
    Ref<Label> validatorText;
    Ref<Button> validatorClose;

    // Turns the controls' clicks into the view's events (once the template has set them).
    void Start() override;

    Event<PreviewerButton>& OnClicked() override { return clicked; }
    Event<bool>& OnToggleChanged() override { return toggled; }
    void SetToggle(bool on) override;
    void SetUsable(PreviewerButton button, bool usable) override;
    void SetResult(BookFile file, Color background, const std::string& text) override;
    void SetVersionText(const std::string& text) override;
    IValidatorPanel& ActivateValidatorPanel() override;

    void SetVisible(bool visible) override;
    void SetText(const std::string& richText) override;
    Event<>& OnCloseClicked() override { return closeClicked; }
    Event<const std::string&>& OnLinkClicked() override { return linkClicked; }

  private:
    Event<PreviewerButton> clicked;
    Event<bool> toggled;
    Event<> closeClicked;
    Event<const std::string&> linkClicked;
};

}  // namespace bivio
