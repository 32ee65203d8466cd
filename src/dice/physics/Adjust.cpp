/*
 * Sizes and places one side of the dice cage to match what the camera sees. Fit works out the box
 * from the view and, only when it has changed, Apply carries it to the Bullet body.
 */
#include "dice/physics/Adjust.h"

#include "base/Log.h"

namespace bivio {

void Adjust::Fit() {
    if (!CageCamera) {
        Log::Error("Cage Camera is unassigned!");
        return;
    }
    float height = CageCamera->ViewHeight(Depth);
    // A view height of 10 with an aspect of 1.5 gives a width of 15, so UP is scaled to 15 by 10
    // by 0.25.
    float width = height * CageCamera->aspect;
    btVector3 point(0, 0, 0);
    btVector3 scale = localScale;
    switch (Pos) {
        case Position::UP:
            point = {0.5f, 1, Depth};
            scale = {width, 10, 0.25f};
            break;
        case Position::LEFT:
            point = {0, 0.5f, Depth};
            scale = {0.25f, 10, height};
            break;
        case Position::RIGHT:
            point = {1, 0.5f, Depth};
            scale = {0.25f, 10, height};
            break;
        case Position::DOWN:
            point = {0.5f, 0, Depth};
            scale = {width, 10, 0.25f};
            break;
        case Position::GROUND:
            point = {0.5f, 0.5f, Depth};
            scale = {width, 0.5f, height};
            break;
        case Position::ROOF:
            point = {0.5f, 0.5f, 2.5f};
            scale = {width, 0.5f, height};
            break;
    }
    btVector3 position = CageCamera->ViewportToWorld(point);
    if (scale == localScale && position == worldPosition) return;
    localScale = scale;
    worldPosition = position;
    Apply();
}

void Adjust::Apply() {
    // Fit has already stored the values, so a body set later needs Apply itself: Fit returns early
    // while the view is unchanged.
    if (!body) return;
    body->getCollisionShape()->setLocalScaling(localScale);
    btTransform t = body->getWorldTransform();
    t.setOrigin(worldPosition);
    body->setWorldTransform(t);
    if (auto* motion = body->getMotionState()) motion->setWorldTransform(t);
    // The broadphase keeps its own bounding box, which would otherwise still have the old size and
    // place.
    if (world) world->updateSingleAabb(body);
}

}  // namespace bivio
