// The physical dice: the cage fitted to the camera, dice that come to rest on a face and
// report the face up, the sum of a throw, and the faces a seed gives.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "dice/Adjust.h"
#include "dice/DiceCamera.h"
#include "dice/DiceSpawnerNew.h"
#include "dice/Die.h"
#include "dice/PhysicsWorld.h"
#include "platform/Engine.h"
#include "platform/Event.h"
#include "platform/Log.h"
#include "platform/Random.h"

using namespace bivio;

namespace {

// The value on the face of a six-faced die that points most nearly up.
int FaceUp(const Die& die) {
    // The basis turns a direction fixed to the die into a world direction, so its y tells how far
    // that face points up, while the winner is kept in the die's own frame for SixFacedValue.
    // Unrotated, the six y values are 0, 0, 1, -1, 0, 0 and {0, 1, 0} wins. Only the body's
    // orientation is read, so this can check the value the die itself reports.
    const btMatrix3x3& basis = die.rb->getWorldTransform().getBasis();
    const btVector3 axes[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    btVector3 best = axes[0];
    for (const btVector3& a : axes)
        if ((basis * a).y() > (basis * best).y()) best = a;
    return DieTemplate::SixFacedValue(best);
}

// A spawner on a cage element of a headless engine, stepped in the engine's fixed steps.
struct Cage {
    Engine engine;
    DiceSpawnerNew* spawner = nullptr;
    std::vector<int> totals;
    HandlerId handler;

    explicit Cage(Vec2 size = {1000, 1000}) {
        Element* e = engine.CreateRoot("Cage");
        e->rect.sizeDelta = size;
        spawner = e->AddComponent<DiceSpawnerNew>();
        spawner->SpawningRadius = 1.4f;
        spawner->spawnSpacing = 1.8f;
        // The event is shared by all spawners and the handler keeps this Cage's address, so a Cage
        // must not move and its destructor has to drop the handler. While two cages live in one
        // test, a total reaches both lists.
        handler = DiceSpawnerNew::OnTotal.Add([this](int t) { totals.push_back(t); });
        engine.Frame(0.02f);
    }
    ~Cage() { StaticEvents::ResetAll(); }

    // Throws with the seed and steps until the total arrives (at most `seconds`).
    void Throw(std::uint64_t seed, int dice, float seconds = 30) {
        // Seeded after the cage is built and just before Create, so the throw's draws start from
        // the same state each time. One Cage serves one Throw: the totals are not cleared, and a
        // second call would run no frame.
        Random::InitState(seed);
        spawner->NumberOfDice = dice;
        spawner->Create();
        for (float t = 0; t < seconds && totals.empty(); t += 0.1f) engine.Frame(0.1f);
    }
    std::vector<int> Faces() const {
        std::vector<int> faces;
        for (const auto& d : spawner->Dice()) faces.push_back(d->Result());
        return faces;
    }
};

}  // namespace

TEST(DicePhysics, Probe) {
    for (std::uint64_t seed = 1; seed <= 60; ++seed) {
        Cage cage;
        cage.Throw(seed, 3);
        auto f = cage.Faces();
        std::printf("seed %d: frames %llu totals %zu faces %d %d %d\n", int(seed),
                    (unsigned long long)cage.engine.FrameCount(), cage.totals.size(), f[0], f[1], f[2]);
        for (const auto& d : cage.spawner->Dice()) EXPECT_EQ(d->Result(), FaceUp(*d));
    }
}
TEST(DicePhysics, Probe3) {
    Cage cage;
    Random::InitState(37);
    cage.spawner->NumberOfDice = 3;
    cage.spawner->Create();
    for (int i = 0; i < 40; ++i) {
        cage.engine.Frame(0.1f);
        if (i % 5 == 4)
        for (const auto& d : cage.spawner->Dice()) {
            auto o = d->rb->getWorldTransform().getOrigin();
            std::printf("t%d pos %.2f %.2f %.2f asleep %d has %d up %d v %.3f\n", i, o.x(), o.y(), o.z(), d->Asleep(), d->HasResult, FaceUp(*d), d->rb->getLinearVelocity().length());
        }
    }
    const Adjust& g = cage.spawner->CageElement(Adjust::Position::GROUND);
    std::printf("ground y %.2f scale %.2f %.2f %.2f\n", g.WorldPosition().y(), g.LocalScale().x(), g.LocalScale().y(), g.LocalScale().z());
}
