// The navigator's panel over the controls its template makes: the drop-down of labels, the
// two column areas the link buttons are cloned into, the panel's rectangle and the overlay
// layer it lives on. The template builds the elements and sets these fields.
#pragma once

#include "engine/Component.h"
#include "engine/Element.h"
#include "engine/TemplateLibrary.h"
#include "engine/controls/Dropdown.h"
#include "ui/author/INavigatorView.h"

namespace bivio {

class NavigatorView : public Behaviour, public INavigatorView {
  public:
    Ref<Dropdown> dropdown;
    // A button holding a text label, cloned once per link.
    Template linkButton;
    Ref<Element> leftPanel;
    Ref<Element> rightPanel;
    // The panel moved between the screen's edges; this element when not set.
    Ref<Element> panel;
    // The overlay layer destroyed on closing; the root above this element when not set.
    Ref<Element> layer;

    // Listens to the drop-down the template set.
    void Start() override;

    void SetOptions(const std::vector<std::string>& labels) override;
    void SetCaption(const std::string& label) override;
    // Children of a column with a LayoutElement are permanent; the others are link buttons.
    void SetLinks(Column column, const std::vector<std::string>& labels) override;
    Vec2 AnchorMax() const override;
    void SetAnchorsAndPivot(Vec2 value) override;
    void CloseLayer() override;
    Event<const std::string&>& OnPicked() override { return picked; }
    Event<Column, std::size_t>& OnLinkPressed() override { return pressed; }

  private:
    Element& Panel() const;

    Event<const std::string&> picked;
    Event<Column, std::size_t> pressed;
};

}  // namespace bivio
