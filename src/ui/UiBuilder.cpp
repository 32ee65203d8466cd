/*
 * Builds interface elements by adding children and components to an element the caller supplies,
 * returning pointers to what was added so it can be adjusted further. Fill and TopBand only work
 * out the numbers for Box. MakeButton creates the child and leaves its look to StyleButton, which
 * uses Paint for the background and Text for the label. ButtonLabel relies on the child name
 * StyleButton gives that label.
 */
#include "ui/UiBuilder.h"

#include "ui/AudioManager.h"
#include "ui/ButtonLook.h"
#include "ui/Theme.h"

namespace bivio::UiBuilder {

Element* Box(Element& parent, std::string name, Vec2 anchorMin, Vec2 anchorMax, Vec2 sizeDelta,
             Vec2 position, Vec2 pivot) {
    Element* e = parent.AddChild(std::move(name));
    e->rect.anchorMin = anchorMin;
    e->rect.anchorMax = anchorMax;
    e->rect.sizeDelta = sizeDelta;
    e->rect.anchoredPosition = position;
    e->rect.pivot = pivot;
    return e;
}

Element* Fill(Element& parent, std::string name, float inset) {
    // Stretched anchors make sizeDelta relative to the parent's size, and the centre pivot splits
    // the difference: an inset of 10 gives -20, so a parent 540 wide holds a child 520 wide.
    return Box(parent, std::move(name), {0, 0}, {1, 1}, {-2 * inset, -2 * inset});
}

Element* TopBand(Element& parent, std::string name, float height) {
    // Both vertical anchors sit on the parent's top edge, and a pivot at y 1 hangs the band below
    // that edge instead of centring it there.
    return Box(parent, std::move(name), {0, 1}, {1, 1}, {0, height}, {0, 0}, {0.5f, 1});
}

Image* Paint(Element& e, Color color, bool catchesPointer) {
    auto* image = e.AddComponent<Image>();
    image->color = color;
    image->raycastTarget = catchesPointer;
    return image;
}

Label* Text(Element& e, std::string text, float size, Color color, Alignment alignment, bool wrap) {
    auto* label = e.AddComponent<Label>();
    label->text = std::move(text);
    label->fontSize = size;
    label->color = color;
    label->alignment = alignment;
    label->wordWrap = wrap;
    label->raycastTarget = false;
    return label;
}

Button* StyleButton(Element& e, std::string text, ButtonKind kind, float minHeight) {
    bool primary = kind == ButtonKind::Primary;
    Paint(e, primary ? Theme::BUTTON : Theme::BUTTON_SECONDARY, true);
    auto* button = e.AddComponent<Button>();
    auto* look = e.AddComponent<ButtonLook>();
    look->text = primary ? Theme::BUTTON_TEXT : Theme::BUTTON_SECONDARY_TEXT;
    look->disabledText =
        primary ? Theme::BUTTON_TEXT_DISABLED : Theme::BUTTON_SECONDARY_TEXT_DISABLED;
    auto* layout = e.AddComponent<VerticalLayoutGroup>();
    layout->padding = {40, 40, 26, 26};
    layout->childAlignment = Alignment::Center;
    auto* hint = e.AddComponent<LayoutElement>();
    // Zero or a negative minHeight selects the theme's height.
    hint->minHeight = minHeight > 0 ? minHeight : Theme::BUTTON_HEIGHT;
    // ButtonLabel finds the label by this name, so the two must change together.
    Element* label = e.AddChild("Text");
    Text(*label, std::move(text), Theme::BUTTON_TEXT_SIZE, look->text, Alignment::Center);
    return button;
}

Button* MakeButton(Element& parent, std::string name, std::string text, ButtonKind kind,
                   float minHeight) {
    Element* e = parent.AddChild(std::move(name));
    Button* button = StyleButton(*e, std::move(text), kind, minHeight);
    e->AddComponent<AudioBtn>();
    return button;
}

Label* ButtonLabel(Button& button) {
    Element* text = button.GetElement().Find("Text");
    return text ? text->GetComponent<Label>() : nullptr;
}

VerticalLayoutGroup* Column(Element& e, Padding padding, float spacing) {
    auto* column = e.AddComponent<VerticalLayoutGroup>();
    column->padding = padding;
    column->spacing = spacing;
    column->childControlWidth = true;
    column->childControlHeight = true;
    column->childForceExpandWidth = true;
    column->childForceExpandHeight = false;
    return column;
}

}  // namespace bivio::UiBuilder
