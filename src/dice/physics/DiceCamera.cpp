/*
 * Converts between world and viewport points for a camera whose axes never turn, so both
 * directions come down to dot products scaled by the view's size at the point's depth.
 */
#include "dice/physics/DiceCamera.h"

#include <cmath>
#include <numbers>

namespace bivio {

namespace {
constexpr float DEG_TO_RAD = std::numbers::pi_v<float> / 180;
const btVector3 RIGHT{1, 0, 0};
const btVector3 SCREEN_UP{0, 0, -1};
const btVector3 FORWARD{0, -1, 0};
}  // namespace

float DiceCamera::ViewHeight(float depth) const {
    if (orthographic) return 2 * orthographicSize;
    return 2 * depth * std::tan(fieldOfView * 0.5f * DEG_TO_RAD);
}

btVector3 DiceCamera::ViewportToWorld(btVector3 v) const {
    float height = ViewHeight(v.z());
    float width = height * aspect;
    return position + FORWARD * v.z() + RIGHT * ((v.x() - 0.5f) * width) +
           SCREEN_UP * ((v.y() - 0.5f) * height);
}

btVector3 DiceCamera::WorldToViewport(btVector3 w) const {
    btVector3 d = w - position;
    float depth = d.dot(FORWARD);
    float height = ViewHeight(depth);
    // A perspective view has no height at the camera's own depth, so the centre is returned
    // instead of dividing by zero.
    if (!(std::abs(height) > 1e-6f)) return {0.5f, 0.5f, depth};
    float width = height * aspect;
    return {d.dot(RIGHT) / width + 0.5f, d.dot(SCREEN_UP) / height + 0.5f, depth};
}

}  // namespace bivio
