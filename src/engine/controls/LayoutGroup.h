// Layout settings that arrange an element's children: vertical and horizontal lists, grids,
// per-child layout hints and content-size fitting. These hold the settings only; the layout
// pass reads them and sets the children's rectangles.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/controls/Graphic.h"

namespace bivio {

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public Component {
  public:
    Padding padding;
    Alignment childAlignment = Alignment::TopLeft;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
  public:
    float spacing = 0;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childScaleWidth = false;
    bool childScaleHeight = false;
    bool reverseArrangement = false;
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {};
class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {};

class GridLayoutGroup : public LayoutGroup {
  public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;
};

// Per-child hints; a negative value means "not set". `ignoreLayout` takes the child out of
// its parent's layout (a heading that stays where the template put it).
class LayoutElement : public Component {
  public:
    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;
};

// Sizes the element to its content (a scroll area's content that grows with its text).
class ContentSizeFitter : public Component {
  public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
};

}  // namespace bivio
