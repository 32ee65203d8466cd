#include "dice/physics/Die.h"

#include <cmath>

#include "base/Log.h"
#include "base/Random.h"
#include "dice/physics/PhysicsWorld.h"

namespace bivio {

namespace {
struct Face {
    btVector3 normal;
    int value;
};
const Face SIX_FACES[] = {{{0, 1, 0}, 1},  {{0, -1, 0}, 6}, {{1, 0, 0}, 2},
                          {{-1, 0, 0}, 5}, {{0, 0, 1}, 3},  {{0, 0, -1}, 4}};

// A rotation taking +y to `normal` (one of the six axes).
btQuaternion FaceRotation(const btVector3& normal) {
    btVector3 up(0, 1, 0);
    float d = up.dot(normal);
    if (d > 0.5f) return btQuaternion::getIdentity();
    if (d < -0.5f) return btQuaternion({1, 0, 0}, SIMD_PI);
    return shortestArcQuat(up, normal);
}
}  // namespace

DieTemplate DieTemplate::SixFaced(float size) {
    DieTemplate t;
    t.size = size;
    float half = size / 2;
    for (const Face& f : SIX_FACES) {
        DieSide side;
        side.SideValue = 7 - f.value;
        // A thin slab on the face, reaching a little outside it: it touches the floor only
        // while the die lies on this face.
        side.halfExtents = {half * 0.6f, size * 0.06f, half * 0.6f};
        side.local = btTransform(FaceRotation(f.normal), f.normal * half);
        t.sides.push_back(side);
    }
    return t;
}

int DieTemplate::SixFacedValue(btVector3 axis) {
    for (const Face& f : SIX_FACES)
        if (f.normal == axis) return f.value;
    return 0;
}

Die::Die(PhysicsWorld& w, const DieTemplate& tmpl, const btTransform& transform)
    : DieSides(tmpl.sides), world(w), size(tmpl.size) {
    float half = tmpl.size / 2;
    rb = world.AddBox({half, half, half}, tmpl.mass, transform, PhysicsWorld::GROUP_DIE,
                      PhysicsWorld::GROUP_CAGE | PhysicsWorld::GROUP_DIE);
    rb->setFriction(tmpl.friction);
    rb->setRollingFriction(0.01f);
    rb->setRestitution(tmpl.restitution);
    rb->setDamping(0.05f, 0.1f);
    rb->setSleepingThresholds(0.15f, 0.3f);
    // Fast dice must not pass through the thin walls.
    rb->setCcdMotionThreshold(half * 0.5f);
    rb->setCcdSweptSphereRadius(half * 0.8f);
    for (DieSide& side : DieSides) side.trigger = world.AddTrigger(side.halfExtents, transform);
    PlaceSides();
}

Die::~Die() {
    for (DieSide& side : DieSides) world.Remove(side.trigger);
    world.Remove(rb);
}

bool Die::Asleep() const {
    return rb->getActivationState() == ISLAND_SLEEPING;
}

void Die::PlaceSides() {
    const btTransform& t = rb->getWorldTransform();
    for (DieSide& side : DieSides) side.trigger->setWorldTransform(t * side.local);
}

int Die::GetDieValue() const {
    for (const DieSide& side : DieSides)
        if (side.OnGround) return side.SideValue;
    return -1;
}

void Die::AfterStep() {
    for (DieSide& side : DieSides)
        side.OnGround = world.Overlaps(side.trigger, DieSide::GROUND_TAG);
    if (!Asleep() || HasResult) return;
    int value = GetDieValue();
    if (value == -1) {
        Log::Info("SBLOCK");
        rb->activate(true);
        rb->applyTorque(rb->getWorldTransform().getBasis() * (btVector3(1, 1, 1) * Magnitude));
        rb->applyCentralForce(btVector3(0, -10, 0) * Magnitude);
        // That nudge spins a die in place; one that lies on another die stays there. After a
        // few, it is also pushed sideways, off whatever holds it.
        if (++blocked >= PUSH_AFTER_BLOCKS) {
            float angle = Random::Range(0.0f, 2 * SIMD_PI);
            btVector3 push(std::cos(angle), 0.5f, std::sin(angle));
            rb->applyCentralImpulse(push * (rb->getMass() * PUSH_SPEED));
        }
        return;
    }
    HasResult = true;
    result = value;
    OnResult.Invoke(value);
}

void Die::ReportUpperFace() {
    if (HasResult || DieSides.empty()) return;
    // The sensor lowest on the die stands for the face on the floor.
    const btMatrix3x3& basis = rb->getWorldTransform().getBasis();
    const DieSide* lowest = &DieSides.front();
    for (const DieSide& side : DieSides)
        if ((basis * side.local.getOrigin()).y() < (basis * lowest->local.getOrigin()).y())
            lowest = &side;
    HasResult = true;
    result = lowest->SideValue;
    OnResult.Invoke(result);
}

}  // namespace bivio
