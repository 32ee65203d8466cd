// One element of the dice cage (a wall, the floor or the lid): a unit box that sizes and
// places itself from the dice camera's view, so that the dice stay on screen whatever the
// shape of the screen. The spawner fits every element once a frame.
#pragma once

#include <btBulletDynamicsCommon.h>

#include "dice/physics/DiceCamera.h"

namespace bivio {

class Adjust {
  public:
    enum class Position { UP = 0, LEFT = 1, RIGHT = 2, DOWN = 3, GROUND = 4, ROOF = 5 };

    Position Pos = Position::GROUND;
    // Distance from the camera at which the floor and the walls stand.
    float Depth = 7.7f;
    const DiceCamera* CageCamera = nullptr;
    // The static box this element moves (none: only the values below change).
    btRigidBody* body = nullptr;
    btCollisionWorld* world = nullptr;

    // Sizes and places the element from the camera's view.
    void Fit();

    const btVector3& LocalScale() const { return localScale; }
    const btVector3& WorldPosition() const { return worldPosition; }

  private:
    void Apply();
    btVector3 localScale{1, 1, 1};
    btVector3 worldPosition{0, 0, 0};
};

}  // namespace bivio
