// Flat shapes drawn on an element: filled convex polygons in drawing order, each with an
// optional outline. Points are fractions of the element's rectangle (x from the left, y from
// the bottom), so a view that projects a scene onto the element fills it without knowing the
// screen. The dice are drawn this way.
#pragma once

#include <vector>

#include "engine/controls/Graphic.h"

namespace bivio {

class Polygons : public Graphic {
  public:
    Polygons() { raycastTarget = false; }

    struct Polygon {
        std::vector<Vec2> points;
        Color fill;
        Color outline = Color::Clear();
        // In UI units.
        float outlineWidth = 0;
    };
    std::vector<Polygon> polygons;
};

}  // namespace bivio
