// The dice of one dice test: the cage (floor, walls and lid fitted to the dice camera's view),
// the physics world they fall in, stepped in the engine's fixed steps, and the throw. `Create`
// throws `NumberOfDice` dice from the die template with a random offset, orientation and spin;
// `OnTotal` is raised once with the sum of the faces when the throw's last die has come to
// rest. Every random draw comes from the app's Random, so a seed fixes the faces.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "base/Event.h"
#include "dice/DiceThrower.h"
#include "dice/physics/Adjust.h"
#include "dice/physics/DiceCamera.h"
#include "dice/physics/Die.h"
#include "dice/physics/PhysicsWorld.h"
#include "engine/Component.h"
#include "rules/DiceRule.h"

namespace bivio {

class DiceSpawner : public DiceThrower {
  public:
    // A throw has at most this many dice (the rule's limit, see DiceRule).
    static constexpr int MAX_DICE = DiceRule::MAX_DICE;
    // A die that has not come to rest after this many seconds of simulation reports the face
    // most nearly up, so a throw always ends.
    static constexpr float REST_TIMEOUT = 10;

    DieTemplate dieTemplate = DieTemplate::SixFaced(1);
    float SpawningRadius = 0.15f;
    float ForceMagnitude = 0.5f;
    float TorqueMagnitude = 0.5f;
    // The dice spawn this far from the camera, in the middle of the view (unless the template
    // gives `dieTemplate.position` itself with `spawnAtTemplatePosition`).
    float spawnDepth = 5;
    bool spawnAtTemplatePosition = false;
    // Dice of one throw are spawned at least this far apart across the floor where the random
    // draws allow (a few draws more at most); 0 lets them overlap.
    float spawnSpacing = 0;
    DiceCamera CageCamera;
    // Takes the camera's aspect from the element's rectangle every frame.
    bool aspectFromElement = true;

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    // The world is stepped while there are dice in it.
    bool Animating() const override { return !dice.empty(); }

    // Throws the dice.
    void Create() override;
    // Gives a die body its launch impulses.
    void Roll(btRigidBody& body);
    // Counts one die's value.
    void HandleResult(int result);

    // Fits the cage to the camera's view (every frame; tests call it after changing the
    // camera).
    void FitCage();
    const Adjust& CageElement(Adjust::Position pos) const { return cage[int(pos)]; }
    const std::vector<std::unique_ptr<Die>>& Dice() const { return dice; }
    // The values reported in the current throw, in the order they came.
    const std::vector<int>& Results() const override { return results; }
    // A throw was made and its total is not known yet.
    bool Rolling() const { return rolling; }
    PhysicsWorld& World() { return *world; }

  private:
    void Build();
    void EndBusy();
    btVector3 SpawnPoint(const btVector3& origin) const;

    std::unique_ptr<PhysicsWorld> world;
    std::array<Adjust, 6> cage;
    std::vector<std::unique_ptr<Die>> dice;
    std::vector<int> results;
    int total = 0;
    int counter = 0;
    float throwTime = 0;
    bool rolling = false;
    bool busy = false;
};

}  // namespace bivio
