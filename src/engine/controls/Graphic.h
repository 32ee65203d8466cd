// Something the renderer draws on an element: a colour that tints it and whether it catches
// pointer input. Labels and images are graphics.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Tween.h"

namespace bivio {

class Graphic : public Component {
  public:
    Color color = Color::White();
    bool raycastTarget = true;
};

// Tweens of a graphic's colour and of its alpha alone, registered with its engine.
TweenHandle TweenColor(Graphic& graphic, Color to, float duration);
TweenHandle TweenFade(Graphic& graphic, float alpha, float duration);

// Where content sits inside its rectangle (text alignment, a layout group's children).
enum class Alignment {
    TopLeft,
    Top,
    TopRight,
    Left,
    Center,
    Right,
    BottomLeft,
    Bottom,
    BottomRight
};

// Fractions (x from the left, y from the bottom) of the point an alignment names.
Vec2 AlignmentFractions(Alignment a);

}  // namespace bivio
