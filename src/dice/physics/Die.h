// One die of a throw: a rigid cube with a trigger volume on each face. When its body falls
// asleep it reads the face that lies on the floor and reports the value of the face opposite
// (the one up) once; a die that comes to rest on no face is nudged until it settles on one.
#pragma once

#include <string>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "base/Event.h"

namespace bivio {

class PhysicsWorld;

// The sensor of one face.
struct DieSide {
    static inline const std::string GROUND_TAG = "Ground";
    // The value the die shows when this face lies on the floor.
    int SideValue = 0;
    // Where the sensor sits on the die, in the die's own axes.
    btTransform local;
    btVector3 halfExtents{0.1f, 0.1f, 0.1f};
    bool OnGround = false;
    btCollisionObject* trigger = nullptr;
};

// What each die of a throw is made from.
struct DieTemplate {
    // A cube of this edge, in world units.
    float size = 1;
    float mass = 1;
    float friction = 0.6f;
    float restitution = 0.25f;
    // Where a die is made (before the spawner's random offset).
    btVector3 position{0, 0, 0};
    // The faces' sensors, in the order they are read.
    std::vector<DieSide> sides;

    // A six-faced die of `size`: value 1 on +y, 6 on -y, 2 on +x, 5 on -x, 3 on +z, 4 on -z,
    // opposite faces adding up to 7; each face's sensor reports the value of its opposite.
    static DieTemplate SixFaced(float size);
    // The value shown on the face whose outward normal is `axis` (±x, ±y, ±z) of a SixFaced
    // die; 0 for any other vector.
    static int SixFacedValue(btVector3 axis);
};

class Die {
  public:
    Die(PhysicsWorld& world, const DieTemplate& tmpl, const btTransform& transform);
    ~Die();
    Die(const Die&) = delete;
    Die& operator=(const Die&) = delete;

    Event<int> OnResult;
    std::vector<DieSide> DieSides;
    btRigidBody* rb = nullptr;
    bool HasResult = false;
    // Strength of the nudge given to a die that rests on no face.
    float Magnitude = 5;

    // The SideValue of the first sensor on the floor; -1 when none is.
    int GetDieValue() const;
    // Moves the sensors with the body (before a step).
    void PlaceSides();
    // After a step: the sensors' contacts, then the rest test.
    void AfterStep();
    // Reports the value of the face most nearly up (a throw that ran out of time).
    void ReportUpperFace();

    float Size() const { return size; }
    bool Asleep() const;
    // The value reported, 0 before.
    int Result() const { return result; }

  private:
    static constexpr int PUSH_AFTER_BLOCKS = 2;
    // Speed of the sideways push, in world units a second.
    static constexpr float PUSH_SPEED = 2.5f;

    PhysicsWorld& world;
    int blocked = 0;
    float size;
    int result = 0;
};

}  // namespace bivio
