// The physics of one dice cage: a Bullet world of rigid boxes and trigger volumes, stepped
// one fixed step at a time by its owner. Triggers take part in collision detection without
// pushing anything; after each step `Overlaps` tells which tagged objects a trigger touches.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <btBulletDynamicsCommon.h>

namespace bivio {

class PhysicsWorld {
  public:
    // Collision groups: dice collide with the cage and each other; triggers see the cage only.
    static constexpr int GROUP_CAGE = 1;
    static constexpr int GROUP_DIE = 2;
    static constexpr int GROUP_TRIGGER = 4;
    // Seconds a body stays nearly still before it falls asleep.
    static constexpr float DEACTIVATION_TIME = 0.5f;

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // A box of the given half extents; mass 0 makes it static (a cage element).
    btRigidBody* AddBox(btVector3 halfExtents, float mass, const btTransform& transform, int group,
                        int mask);
    // A trigger volume: a box that detects what it overlaps and pushes nothing.
    btCollisionObject* AddTrigger(btVector3 halfExtents, const btTransform& transform);
    void Remove(btCollisionObject* object);

    void SetTag(const btCollisionObject* object, std::string tag);
    const std::string& Tag(const btCollisionObject* object) const;

    // One step of `dt` seconds, then the triggers' overlaps are gathered.
    void Step(float dt);
    // Whether the trigger overlapped an object tagged `tag` in the last step.
    bool Overlaps(const btCollisionObject* trigger, std::string_view tag) const;

    btDiscreteDynamicsWorld& World() { return *world; }

  private:
    void GatherOverlaps();

    std::unique_ptr<btDefaultCollisionConfiguration> configuration;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;

    struct Owned {
        std::unique_ptr<btCollisionObject> object;
        std::unique_ptr<btCollisionShape> shape;
        std::unique_ptr<btMotionState> motion;
    };
    std::unordered_map<const btCollisionObject*, Owned> owned;
    std::unordered_map<const btCollisionObject*, std::string> tags;
    std::unordered_map<const btCollisionObject*, std::vector<const btCollisionObject*>> overlaps;
};

}  // namespace bivio
