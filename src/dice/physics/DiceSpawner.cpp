/*
 * Runs a throw from launch to total. Create builds the world if needed, refits the cage, launches
 * the dice and marks the engine busy. FixedUpdate then places the sensors, steps the world and
 * lets the dice read their contacts; a die that reports calls HandleResult, which closes the throw
 * at the last one. The spawner owns both the world and the dice, and the dice must go first.
 */
#include "dice/physics/DiceSpawner.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/Log.h"
#include "base/Random.h"
#include "engine/Element.h"
#include "engine/Engine.h"

namespace bivio {

namespace {

constexpr float MAX_ANGULAR_SPEED = 20;
const btVector3 WORLD_UP{0, 1, 0};
const btVector3 WORLD_RIGHT{1, 0, 0};
constexpr int SPAWN_DRAWS = 16;

// A point drawn uniformly inside the unit sphere.
btVector3 InsideUnitSphere() {
    // Points in the surrounding cube are drawn until one falls inside the sphere, about two tries
    // on average, so the count of random draws varies.
    for (;;) {
        btVector3 p(Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f),
                    Random::Range(-1.0f, 1.0f));
        if (p.length2() <= 1) return p;
    }
}

// A rotation drawn uniformly (Shoemake's method).
btQuaternion RandomRotation() {
    float u1 = Random::Value(), u2 = Random::Value(), u3 = Random::Value();
    constexpr float TWO_PI = 2 * std::numbers::pi_v<float>;
    // The squares of a and b add up to 1, so the quaternion has unit length without normalising.
    float a = std::sqrt(1 - u1), b = std::sqrt(u1);
    return btQuaternion(a * std::sin(TWO_PI * u2), a * std::cos(TWO_PI * u2),
                        b * std::sin(TWO_PI * u3), b * std::cos(TWO_PI * u3));
}

// Apart across the floor, so that no die starts above another and lands on it.
float HorizontalDistance(const btVector3& a, const btVector3& b) {
    return std::hypot(a.x() - b.x(), a.z() - b.z());
}

int RandomSign() {
    // A draw of 0 gives -1 and a draw of 1 gives 1.
    return 2 * Random::Range(0, 2) - 1;
}

}  // namespace

void DiceSpawner::Awake() {
    Build();
}

void DiceSpawner::Build() {
    // Awake and Create both call this, and whichever comes second finds the world already built.
    if (world) return;
    world = std::make_unique<PhysicsWorld>();
    for (int i = 0; i < 6; ++i) {
        Adjust& a = cage[i];
        a.Pos = Adjust::Position(i);
        a.CageCamera = &CageCamera;
        a.world = &world->World();
        // Mass 0 makes the box static, and its unit edge lets Fit use the scale as the size. The
        // mask must name the triggers too, since Bullet pairs two objects only when both masks
        // agree.
        a.body = world->AddBox({0.5f, 0.5f, 0.5f}, 0, btTransform::getIdentity(),
                               PhysicsWorld::GROUP_CAGE,
                               PhysicsWorld::GROUP_DIE | PhysicsWorld::GROUP_TRIGGER);
        a.body->setFriction(0.7f);
        a.body->setRestitution(0.3f);
    }
    // Only the floor carries the tag, so a sensor touching a wall does not count as a die lying on
    // that face.
    world->SetTag(cage[int(Adjust::Position::GROUND)].body, DieSide::GROUND_TAG);
    FitCage();
}

void DiceSpawner::FitCage() {
    if (aspectFromElement) {
        Vec2 size = GetElement().Size();
        // An element without a size keeps the previous aspect, which also avoids a division by
        // zero.
        if (size.x > 0 && size.y > 0) CageCamera.aspect = size.x / size.y;
    }
    for (Adjust& a : cage) a.Fit();
}

void DiceSpawner::Update() {
    FitCage();
}

void DiceSpawner::OnDestroy() {
    EndBusy();
    // Each die removes its body and sensors from the world when destroyed, so the world must still
    // exist here.
    dice.clear();
    world.reset();
}

void DiceSpawner::EndBusy() {
    // The flag pairs one AddBusy with one RemoveBusy, whether the throw finishes or the spawner is
    // destroyed during it.
    if (!busy) return;
    busy = false;
    GetEngine().RemoveBusy();
}

// Up to 16 points are drawn: the first 15 are tested against dice still moving, and the last is
// taken untested, so a crowded cage cannot hold up the throw.
btVector3 DiceSpawner::SpawnPoint(const btVector3& origin) const {
    btVector3 p = origin + InsideUnitSphere() * SpawningRadius;
    if (spawnSpacing <= 0) return p;
    // Dice that have come to rest lie on the floor, out of the way.
    for (int draw = 1; draw < SPAWN_DRAWS; ++draw) {
        bool clear = true;
        for (const auto& d : dice)
            if (!d->HasResult &&
                HorizontalDistance(d->rb->getWorldTransform().getOrigin(), p) < spawnSpacing)
                clear = false;
        if (clear) break;
        p = origin + InsideUnitSphere() * SpawningRadius;
    }
    return p;
}

void DiceSpawner::Create() {
    Build();
    FitCage();
    if (NumberOfDice > MAX_DICE) {
        Log::Warning("A throw has {} dice at most; {} asked", MAX_DICE, NumberOfDice);
        // The limit is written back because HandleResult compares its count with this field.
        NumberOfDice = MAX_DICE;
    }
    total = 0;
    counter = 0;
    throwTime = 0;
    results.clear();
    if (OnRoll.HasSubscribers()) OnRoll.Invoke();
    if (NumberOfDice <= 0) {
        // A throw of no dice adds up to nothing, at once.
        rolling = false;
        if (OnTotal.HasSubscribers()) OnTotal.Invoke(0);
        return;
    }
    rolling = true;
    if (!busy) {
        busy = true;
        GetEngine().AddBusy();
    }
    btVector3 origin = spawnAtTemplatePosition
                           ? dieTemplate.position
                           : CageCamera.ViewportToWorld({0.5f, 0.5f, spawnDepth});
    for (int i = 0; i < NumberOfDice; ++i) {
        btVector3 position = SpawnPoint(origin);
        btTransform transform(RandomRotation(), position);
        auto die = std::make_unique<Die>(*world, dieTemplate, transform);
        Die* raw = die.get();
        dice.push_back(std::move(die));
        raw->OnResult.Add([this](int value) { HandleResult(value); });
        Roll(*raw->rb);
    }
}

void DiceSpawner::Roll(btRigidBody& body) {
    btVector3 w = body.getAngularVelocity();
    if (w.length() > MAX_ANGULAR_SPEED) body.setAngularVelocity(w.normalized() * MAX_ANGULAR_SPEED);
    body.activate(true);
    // An impulse changes speed by its size over the mass: at mass 1, a ForceMagnitude of 0.5 adds
    // 0.5 units a second upwards.
    body.applyCentralImpulse(WORLD_UP * ForceMagnitude);
    int s = RandomSign();
    body.applyTorqueImpulse(WORLD_UP * (float(s) * TorqueMagnitude));
    int s2 = RandomSign();
    body.applyTorqueImpulse(WORLD_RIGHT * (float(s2) * TorqueMagnitude));
}

void DiceSpawner::HandleResult(int result) {
    total += result;
    ++counter;
    results.push_back(result);
    if (counter != NumberOfDice) return;
    // The throw is closed before subscribers run, so Rolling is already false inside OnTotal. For
    // dice showing 2, 6 and 3, the total passes 2 and 8 and is announced as 11.
    rolling = false;
    EndBusy();
    if (OnTotal.HasSubscribers()) OnTotal.Invoke(total);
}

void DiceSpawner::FixedUpdate() {
    if (!world || dice.empty()) return;
    float dt = GetEngine().fixedDeltaTime;
    // The sensors do not follow the body by themselves; they are moved first so that this step's
    // collision detection finds them on the faces.
    for (auto& d : dice) d->PlaceSides();
    world->Step(dt);
    // Results may end the throw; dice are only added by Create, never from here.
    for (std::size_t i = 0; i < dice.size(); ++i) {
        Die& d = *dice[i];
        btVector3 w = d.rb->getAngularVelocity();
        if (w.length() > MAX_ANGULAR_SPEED)
            d.rb->setAngularVelocity(w.normalized() * MAX_ANGULAR_SPEED);
        d.AfterStep();
    }
    if (!rolling) return;
    throwTime += dt;
    if (throwTime < REST_TIMEOUT) return;
    // A forced report also passes through HandleResult, so the last one clears rolling and ends
    // the loop.
    for (std::size_t i = 0; i < dice.size() && rolling; ++i) {
        if (dice[i]->HasResult) continue;
        Log::Warning("A die did not come to rest; the face most nearly up counts");
        dice[i]->ReportUpperFace();
    }
}

}  // namespace bivio
