// Small helpers the templates are built with: placed boxes, labels, plain or picture fills
// and the two kinds of button, in the units of the reference screen.
#pragma once

#include <string>

#include "engine/Element.h"
#include "engine/controls/Button.h"
#include "engine/controls/Image.h"
#include "engine/controls/Label.h"
#include "engine/controls/LayoutGroup.h"

namespace bivio::UiBuilder {

// A child placed by anchors, size and position (see RectTransform).
Element* Box(Element& parent, std::string name, Vec2 anchorMin, Vec2 anchorMax,
             Vec2 sizeDelta = {0, 0}, Vec2 position = {0, 0}, Vec2 pivot = {0.5f, 0.5f});
// A child filling its parent, with `inset` units kept free on every side.
Element* Fill(Element& parent, std::string name, float inset = 0);
// A band along the top of the parent, `height` units tall.
Element* TopBand(Element& parent, std::string name, float height);

Image* Paint(Element& e, Color color, bool catchesPointer = false);
Label* Text(Element& e, std::string text, float size, Color color,
            Alignment alignment = Alignment::TopLeft, bool wrap = true);

enum class ButtonKind { Primary, Secondary };
// A button that sizes itself to its label inside a layout (at least `minHeight` tall), with
// the click sound and the disabled look. Its label is its child "Text".
Button* MakeButton(Element& parent, std::string name, std::string text,
                   ButtonKind kind = ButtonKind::Primary, float minHeight = 0);
// The same look on `e` itself, without the click sound (for buttons whose handler plays it).
Button* StyleButton(Element& e, std::string text, ButtonKind kind = ButtonKind::Primary,
                    float minHeight = 0);
// The label of a button made by MakeButton.
Label* ButtonLabel(Button& button);

// A vertical list that sizes its children's width and its own height.
VerticalLayoutGroup* Column(Element& e, Padding padding, float spacing);

}  // namespace bivio::UiBuilder
