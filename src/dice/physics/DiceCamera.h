// The camera of the dice cage. It looks straight down (along -y) onto the floor: the view's
// width runs along world x (to the right) and its height along world z (the top of the view
// towards -z). Viewport coordinates are x and y from 0 to 1 across the view (y from the
// bottom) and the distance from the camera.
#pragma once

#include <LinearMath/btVector3.h>

namespace bivio {

struct DiceCamera {
    btVector3 position{0, 10, 0};
    bool orthographic = false;
    // Half the view's height, for an orthographic camera.
    float orthographicSize = 4;
    // Vertical field of view in degrees, for a perspective camera.
    float fieldOfView = 50;
    // Width over height of the view (the screen area the cage is drawn in).
    float aspect = 1;

    // The height of the view at `depth` from the camera (its width is that times `aspect`).
    float ViewHeight(float depth) const;
    btVector3 ViewportToWorld(btVector3 viewport) const;
    // The inverse: x and y across the view, z the distance from the camera.
    btVector3 WorldToViewport(btVector3 world) const;
};

}  // namespace bivio
