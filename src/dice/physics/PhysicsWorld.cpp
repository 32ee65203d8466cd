/*
 * Wraps a Bullet world and owns the objects put in it, each stored with its shape and motion state
 * under the raw pointer that callers use as a handle until Remove. Step advances the simulation
 * and then turns Bullet's contact manifolds into a list of touched objects for each trigger.
 * Overlaps only searches those lists by tag, so its answer holds for the last step.
 */
#include "dice/physics/PhysicsWorld.h"

#include <algorithm>

namespace bivio {

namespace {
// Tag returns a reference, so an untagged object needs a string that outlives the call.
const std::string NO_TAG;
}

PhysicsWorld::PhysicsWorld()
    : configuration(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher(std::make_unique<btCollisionDispatcher>(configuration.get())),
      broadphase(std::make_unique<btDbvtBroadphase>()),
      solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world(std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(),
                                                      solver.get(), configuration.get())) {
    world->setGravity({0, -9.81f, 0});
    // A body falls asleep after this long nearly still (Bullet keeps the setting process-wide;
    // the dice are its only users). Bullet's own 2 s would keep the reader waiting.
    gDeactivationTime = DEACTIVATION_TIME;
}

PhysicsWorld::~PhysicsWorld() {
    // The owned objects are destroyed before the world, being declared after it. They must leave
    // it while still alive, or the world's own destructor would reach freed memory.
    for (auto& [object, o] : owned) {
        if (auto* body = btRigidBody::upcast(o.object.get()))
            world->removeRigidBody(body);
        else
            world->removeCollisionObject(o.object.get());
    }
}

btRigidBody* PhysicsWorld::AddBox(btVector3 halfExtents, float mass, const btTransform& transform,
                                  int group, int mask) {
    auto shape = std::make_unique<btBoxShape>(halfExtents);
    btVector3 inertia(0, 0, 0);
    // A static box keeps zero inertia; Bullet treats mass 0 as immovable.
    if (mass > 0) shape->calculateLocalInertia(mass, inertia);
    auto motion = std::make_unique<btDefaultMotionState>(transform);
    btRigidBody::btRigidBodyConstructionInfo info(mass, motion.get(), shape.get(), inertia);
    auto body = std::make_unique<btRigidBody>(info);
    btRigidBody* raw = body.get();
    world->addRigidBody(raw, group, mask);
    // The body points to its shape and motion state without owning them, so all three are kept
    // together. Moving the unique_ptr leaves the raw address unchanged.
    owned[raw] = {std::move(body), std::move(shape), std::move(motion)};
    return raw;
}

btCollisionObject* PhysicsWorld::AddTrigger(btVector3 halfExtents, const btTransform& transform) {
    auto shape = std::make_unique<btBoxShape>(halfExtents);
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(shape.get());
    object->setWorldTransform(transform);
    object->setCollisionFlags(object->getCollisionFlags() |
                              btCollisionObject::CF_NO_CONTACT_RESPONSE);
    // A trigger must keep being tested against the sleeping floor.
    object->setActivationState(DISABLE_DEACTIVATION);
    btCollisionObject* raw = object.get();
    world->addCollisionObject(raw, GROUP_TRIGGER, GROUP_CAGE);
    owned[raw] = {std::move(object), std::move(shape), nullptr};
    return raw;
}

void PhysicsWorld::Remove(btCollisionObject* object) {
    auto it = owned.find(object);
    if (it == owned.end()) return;
    // Rigid bodies are also listed by the dynamics world, so they leave through their own call.
    if (auto* body = btRigidBody::upcast(object))
        world->removeRigidBody(body);
    else
        world->removeCollisionObject(object);
    // Every record of the pointer goes before the object is freed. A leftover tag could pass to a
    // new object at the same address, and a leftover overlap would dangle.
    tags.erase(object);
    overlaps.erase(object);
    for (auto& [trigger, list] : overlaps) std::erase(list, object);
    owned.erase(it);
}

void PhysicsWorld::SetTag(const btCollisionObject* object, std::string tag) {
    tags[object] = std::move(tag);
}

const std::string& PhysicsWorld::Tag(const btCollisionObject* object) const {
    auto it = tags.find(object);
    return it == tags.end() ? NO_TAG : it->second;
}

void PhysicsWorld::Step(float dt) {
    // No substeps: the caller's step is the step.
    world->stepSimulation(dt, 0);
    GatherOverlaps();
}

void PhysicsWorld::GatherOverlaps() {
    overlaps.clear();
    int n = dispatcher->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        const btCollisionObject* a = m->getBody0();
        const btCollisionObject* b = m->getBody1();
        bool touching = false;
        // A manifold can exist for boxes that are merely close. Only a negative distance means
        // they overlap: a contact at 0.01 is ignored, one at -0.01 counts.
        for (int c = 0; c < m->getNumContacts() && !touching; ++c)
            touching = m->getContactPoint(c).getDistance() < 0;
        if (!touching) continue;
        // Bullet may put the trigger on either side of the pair, so both are checked.
        if (a->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE)
            overlaps[a].push_back(b);
        if (b->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE)
            overlaps[b].push_back(a);
    }
}

bool PhysicsWorld::Overlaps(const btCollisionObject* trigger, std::string_view tag) const {
    auto it = overlaps.find(trigger);
    // A trigger that touched nothing in the last step has no entry.
    if (it == overlaps.end()) return false;
    return std::any_of(it->second.begin(), it->second.end(),
                       [&](const btCollisionObject* o) { return Tag(o) == tag; });
}

}  // namespace bivio
