// The physical dice: the cage fitted to the camera, dice that come to rest on a face and
// report the face up, the sum of a throw, and the faces a seed gives.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "base/Event.h"
#include "base/Log.h"
#include "base/Random.h"
#include "dice/physics/Adjust.h"
#include "dice/physics/DiceCamera.h"
#include "dice/physics/DiceSpawner.h"
#include "dice/physics/Die.h"
#include "dice/physics/PhysicsWorld.h"
#include "engine/Engine.h"

using namespace bivio;

namespace {

// The value on the face of a six-faced die that points most nearly up.
int FaceUp(const Die& die) {
    // Multiplying a local axis by the basis turns it into world space, so the y of the product
    // tells how far that face points up. The untouched local axis is what goes to SixFacedValue,
    // because the values belong to the die's own sides.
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
    DiceSpawner* spawner = nullptr;
    std::vector<int> totals;
    HandlerId handler;

    explicit Cage(Vec2 size = {1000, 1000}) {
        Element* e = engine.CreateRoot("Cage");
        e->rect.sizeDelta = size;
        spawner = e->AddComponent<DiceSpawner>();
        spawner->SpawningRadius = 1.4f;
        spawner->spawnSpacing = 1.8f;
        // OnTotal belongs to the class, not to one spawner, so a Cage alive beside another hears
        // both throws; tests that hold two read the first one's totals before the second throws.
        // The handler captures this and must not outlive the Cage.
        handler = DiceSpawner::OnTotal.Add([this](int t) { totals.push_back(t); });
        // The first frame runs Start on new components, so it comes after the radius and the
        // spacing are set.
        engine.Frame(0.02f);
    }
    ~Cage() { StaticEvents::ResetAll(); }

    // Throws with the seed and steps until the total arrives (at most `seconds`).
    void Throw(std::uint64_t seed, int dice, float seconds = 30) {
        // Seeded right before Create, after the cage has had its first frame, so that nothing else
        // can draw from Random between the seed and the throw.
        Random::InitState(seed);
        spawner->NumberOfDice = dice;
        spawner->Create();
        // A total left from an earlier throw would end this loop before its first step, so a Cage
        // serves one throw.
        for (float t = 0; t < seconds && totals.empty(); t += 0.1f) engine.Frame(0.1f);
    }
    // The values come in the order of the spawner's dice, which the tests with pinned faces rely
    // on.
    std::vector<int> Faces() const {
        std::vector<int> faces;
        for (const auto& d : spawner->Dice()) faces.push_back(d->Result());
        return faces;
    }
};

// A floor tagged "Ground" and one die on it, stepped by hand.
struct Floor {
    // Dice register with this world, so the tests declare them after the Floor and they are
    // destroyed before it.
    PhysicsWorld world;
    btRigidBody* ground;
    DieTemplate tmpl = DieTemplate::SixFaced(1);
    Floor() {
        // A half height of 0.25 around a centre at -0.25 puts the top at y = 0, so a die of edge 1
        // at rest has its centre at y = 0.5.
        ground = world.AddBox(
            {10, 0.25f, 10}, 0, btTransform(btQuaternion::getIdentity(), {0, -0.25f, 0}),
            PhysicsWorld::GROUP_CAGE, PhysicsWorld::GROUP_DIE | PhysicsWorld::GROUP_TRIGGER);
        world.SetTag(ground, DieSide::GROUND_TAG);
    }
    // Steps until the die reports (at most `seconds`).
    void Settle(std::vector<Die*> dice, float seconds = 15) {
        for (float t = 0; t < seconds; t += 0.02f) {
            // The order matters: the sides of all dice are placed, the shared world steps once,
            // and then each die looks at the outcome. Stepping inside the loop over the dice would
            // advance the world once per die.
            for (Die* d : dice) d->PlaceSides();
            world.Step(0.02f);
            bool all = true;
            for (Die* d : dice) {
                // Called as its own statement, so a die gets its turn even when one before it has
                // no result yet and the && below would stop early.
                d->AfterStep();
                all = all && d->HasResult;
            }
            if (all) return;
        }
    }
};

}  // namespace

TEST(DicePhysics, ADieLyingOnEachFaceReportsTheFaceUp) {
    struct Row {
        btQuaternion rotation;
        int up;
    };
    // A turn by +90 degrees about z takes the local x axis to world up, so the face on +x, with
    // value 2, is on top; -90 degrees brings up -x, with value 5. Opposite faces add up to 7.
    const float h = SIMD_HALF_PI;
    const Row rows[] = {{btQuaternion::getIdentity(), 1}, {btQuaternion({1, 0, 0}, SIMD_PI), 6},
                        {btQuaternion({0, 0, 1}, h), 2},  {btQuaternion({0, 0, 1}, -h), 5},
                        {btQuaternion({1, 0, 0}, h), 4},  {btQuaternion({1, 0, 0}, -h), 3}};
    for (const Row& row : rows) {
        Floor floor;
        // Starts 0.02 above its resting height of 0.5, too short a fall to turn it over, so the
        // rotation of the row decides the face.
        Die die(floor.world, floor.tmpl, btTransform(row.rotation, {0, 0.52f, 0}));
        int reported = 0, times = 0;
        die.OnResult.Add([&](int v) {
            reported = v;
            ++times;
        });
        floor.Settle({&die});
        EXPECT_EQ(reported, row.up);
        EXPECT_EQ(reported, FaceUp(die));
        // Reported once, however long it lies there.
        floor.Settle({&die}, 1);
        EXPECT_EQ(times, 1);
    }
}

TEST(DicePhysics, ADieRestingOnAnotherIsNudgedUntilItLiesOnTheFloor) {
    Floor floor;
    Die below(floor.world, floor.tmpl, btTransform(btQuaternion::getIdentity(), {0, 0.5f, 0}));
    // The top of the lower die is at y = 1, so this one starts 0.02 above it, slightly turned and
    // off centre, and first lands on the die instead of the floor.
    Die above(floor.world, floor.tmpl,
              btTransform(btQuaternion({0, 1, 0}, 0.3f), {0.05f, 1.52f, 0.05f}));
    LogCapture log;
    // Fixes whatever is drawn from Random while the dice settle, so each run takes the same
    // course.
    Random::InitState(7);
    floor.Settle({&below, &above});
    ASSERT_TRUE(above.HasResult);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "SBLOCK"));
    EXPECT_EQ(above.Result(), FaceUp(above));
    // At rest on the other die its centre would be near 1.5, so a height of 0.5 shows that it came
    // down to the floor.
    EXPECT_NEAR(above.rb->getWorldTransform().getOrigin().y(), 0.5f, 0.05f);
}

TEST(DicePhysics, TheFirstSensorOnTheFloorInOrderGivesTheValue) {
    Floor floor;
    Die die(floor.world, floor.tmpl, btTransform(btQuaternion::getIdentity(), {0, 3, 0}));
    // In the air at y = 3, without a step taken, no sensor is on the ground, and the value is -1.
    EXPECT_EQ(die.GetDieValue(), -1);
    // Set in the reverse order, 4 before 2, so that the result depends on the position in DieSides
    // and not on which sensor was set first.
    die.DieSides[4].OnGround = true;
    die.DieSides[2].OnGround = true;
    EXPECT_EQ(die.GetDieValue(), die.DieSides[2].SideValue);
}

TEST(DicePhysics, SummingRaisesOneTotalWhenTheLastDieReports) {
    struct Row {
        int dice;
        std::vector<int> results;
        std::vector<int> totals;
    };
    // With three dice, 2 and 5 raise nothing, the 6 completes the total of 13, and a further 4
    // neither raises a second total nor changes the first. With one die the 4 is the total and the
    // 3 is ignored.
    const Row rows[] = {
        {3, {2, 5}, {}}, {3, {2, 5, 6}, {13}}, {3, {2, 5, 6, 4}, {13}}, {1, {4, 3}, {4}}};
    for (const Row& row : rows) {
        Cage cage;
        cage.spawner->NumberOfDice = row.dice;
        for (int r : row.results) cage.spawner->HandleResult(r);
        EXPECT_EQ(cage.totals, row.totals) << row.dice << " dice, " << row.results.size();
    }
}

TEST(DicePhysics, AThrowComesToRestWithOneTotalOfTheFacesUp) {
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        Cage cage;
        cage.Throw(seed, 3);
        EXPECT_FALSE(cage.engine.IsBusy());
        ASSERT_EQ(cage.totals.size(), 1u) << "seed " << seed;
        ASSERT_EQ(cage.spawner->Dice().size(), 3u);
        int sum = 0;
        for (const auto& d : cage.spawner->Dice()) {
            // FaceUp works from the orientation of the body alone, so it checks the reported value
            // independently of the side sensors.
            EXPECT_EQ(d->Result(), FaceUp(*d)) << "seed " << seed;
            sum += d->Result();
        }
        EXPECT_EQ(cage.totals[0], sum);
        EXPECT_EQ(cage.spawner->Results().size(), 3u);
        // Well before the time-out that would end a throw that never settles.
        EXPECT_LT(cage.engine.Time(), DiceSpawner::REST_TIMEOUT / 2);
    }
}

TEST(DicePhysics, ASeedPinsTheFacesWhateverTheFrameRate) {
    struct Row {
        std::uint64_t seed;
        std::vector<int> faces;
    };
    // These faces are outcomes of the whole simulation: a change to the order of random draws, the
    // spawn settings or the fixed step can alter them.
    const Row rows[] = {{1, {4, 6, 5}}, {2, {2, 5, 5}}, {4, {5, 2, 5}}};
    for (const Row& row : rows) {
        Cage cage;
        cage.Throw(row.seed, 3);
        EXPECT_EQ(cage.Faces(), row.faces) << "seed " << row.seed;
        // The same throw in frames of a sixtieth of a second: the fixed steps are the same.
        Cage again;
        // Throw steps in frames of 0.1 s, so its steps are repeated here by hand with shorter
        // frames, for 600 frames or 10 s at most.
        Random::InitState(row.seed);
        again.spawner->NumberOfDice = 3;
        again.spawner->Create();
        for (int i = 0; i < 60 * 10 && again.totals.empty(); ++i) again.engine.Frame(1.0f / 60);
        EXPECT_EQ(again.Faces(), row.faces) << "seed " << row.seed;
    }
}

TEST(DicePhysics, TheDiceOfAThrowAreLimited) {
    Cage none;
    none.Throw(1, 0);
    // Without dice there is nothing to wait for, yet the throw still raises its one total, 0.
    EXPECT_EQ(none.totals, std::vector<int>{0});
    EXPECT_TRUE(none.spawner->Dice().empty());

    LogCapture log;
    Cage many;
    many.Throw(1, 1000);
    EXPECT_EQ(many.spawner->Dice().size(), std::size_t(DiceSpawner::MAX_DICE));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "A throw has 10 dice at most; 1000 asked"));
    ASSERT_EQ(many.totals.size(), 1u);
}

TEST(DicePhysics, TheCageFitsTheCameraView) {
    DiceCamera camera;
    camera.fieldOfView = 60;
    camera.aspect = 1;
    // Half of the 60 degree field is 30 degrees, so at depth 7.7 the view is 2 * 7.7 * tan(30),
    // about 8.89, high. With aspect 1 it is as wide.
    float height = 2 * 7.7f * std::tan(SIMD_PI / 6);
    using P = Adjust::Position;
    struct Row {
        P pos;
        btVector3 viewport;
        btVector3 scale;
    };
    // A viewport point holds x and y from 0 to 1 and the depth as z, so the walls sit on the edges
    // of the view. The roof is only 2.5 deep but keeps the size measured at 7.7, so it covers the
    // whole floor.
    const Row rows[] = {{P::UP, {0.5f, 1, 7.7f}, {height, 10, 0.25f}},
                        {P::LEFT, {0, 0.5f, 7.7f}, {0.25f, 10, height}},
                        {P::RIGHT, {1, 0.5f, 7.7f}, {0.25f, 10, height}},
                        {P::DOWN, {0.5f, 0, 7.7f}, {height, 10, 0.25f}},
                        {P::GROUND, {0.5f, 0.5f, 7.7f}, {height, 0.5f, height}},
                        {P::ROOF, {0.5f, 0.5f, 2.5f}, {height, 0.5f, height}}};
    for (const Row& row : rows) {
        Adjust a;
        a.Pos = row.pos;
        a.CageCamera = &camera;
        a.Fit();
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(a.LocalScale()[i], row.scale[i], 1e-4f);
        btVector3 at = camera.ViewportToWorld(row.viewport);
        EXPECT_TRUE(a.WorldPosition().distance(at) < 1e-4f);
        // The point is where the camera sees it.
        btVector3 back = camera.WorldToViewport(a.WorldPosition());
        EXPECT_TRUE(back.distance(row.viewport) < 1e-4f);
    }
    // The floor lies straight below the camera, at the depth.
    Adjust ground;
    ground.CageCamera = &camera;
    ground.Fit();
    EXPECT_NEAR(ground.WorldPosition().y(), camera.position.y() - 7.7f, 1e-4f);

    // A wider screen widens the floor and moves the side walls outwards.
    Adjust right;
    right.Pos = P::RIGHT;
    right.CageCamera = &camera;
    right.Fit();
    float narrowX = right.WorldPosition().x();
    // Fit reads the camera when it is called, so both elements are fitted again after the change.
    // Aspect 2 doubles the width to about 17.78 and leaves the height alone.
    camera.aspect = 2;
    right.Fit();
    ground.Fit();
    EXPECT_NEAR(ground.LocalScale().x(), 2 * height, 1e-4f);
    EXPECT_NEAR(ground.LocalScale().z(), height, 1e-4f);
    EXPECT_GT(right.WorldPosition().x(), narrowX);

    // An orthographic camera sees the same height at every depth.
    camera.orthographic = true;
    // The orthographic size is half the visible height, hence 6; the depth and the field of view
    // no longer count.
    camera.orthographicSize = 3;
    ground.Fit();
    EXPECT_NEAR(ground.LocalScale().z(), 6, 1e-4f);
}

TEST(DicePhysics, ACageElementWithoutCameraOrPlaceStaysPut) {
    LogCapture log;
    Adjust lost;
    // Each call without a camera logs its own error and leaves the scale at 1.
    lost.Fit();
    lost.Fit();
    EXPECT_EQ(log.Texts(LogLevel::Error), (std::vector<std::string>{"Cage Camera is unassigned!",
                                                                    "Cage Camera is unassigned!"}));
    EXPECT_EQ(lost.LocalScale(), btVector3(1, 1, 1));

    DiceCamera camera;
    Adjust odd;
    // A position outside the enumeration gets no size of its own: the scale stays 1 and the
    // element goes to the world point of viewport {0, 0, 0}.
    odd.Pos = Adjust::Position(9);
    odd.CageCamera = &camera;
    odd.Fit();
    EXPECT_EQ(odd.LocalScale(), btVector3(1, 1, 1));
    EXPECT_TRUE(odd.WorldPosition().distance(camera.ViewportToWorld({0, 0, 0})) < 1e-5f);
}

TEST(DicePhysics, TheCageFollowsTheShapeOfItsElement) {
    Cage wide({2000, 1000});
    // The rectangle of 2000 by 1000 gives aspect 2. The frame run in the Cage constructor is
    // enough to fit the cage; no throw is needed.
    EXPECT_NEAR(wide.spawner->CageCamera.aspect, 2, 1e-5f);
    const Adjust& floor = wide.spawner->CageElement(Adjust::Position::GROUND);
    EXPECT_NEAR(floor.LocalScale().x(), 2 * floor.LocalScale().z(), 1e-4f);
}
