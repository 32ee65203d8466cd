// Draws the dice of the spawner on its element: each die a shaded cube with its pips, seen
// through the dice camera and projected onto the element's rectangle (the view of the cage).
// It fills the element's Polygons every frame; the renderers draw them.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace bivio {

class DiceSpawner;
class Polygons;

class DiceView : public Behaviour {
  public:
    Ref<DiceSpawner> spawner;
    Ref<Polygons> shapes;
    Color body = Color::FromRgba8(248, 244, 233);
    Color edge = Color::FromRgba8(60, 48, 38);
    Color pip = Color::FromRgba8(36, 30, 26);
    Color ace = Color::FromRgba8(168, 33, 35);
    Color shadow = Color::FromRgba8(0, 0, 0, 70);

    void Awake() override;
    void Update() override;
    // Rebuilds the polygons from the dice as they are now.
    void Refresh();
};

}  // namespace bivio
