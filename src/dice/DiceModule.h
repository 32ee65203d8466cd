// The physics of the dice (Bullet, and the components that use it: DiceSpawner, DiceView) is a
// module of its own, libbivio-dice.so (see RuntimeModule), loaded the first time a dice test
// opens, so that the other commands start without Bullet. It takes the engine's code from the
// program that loads it. A program that links the physics in (the tests' and the benchmarks')
// uses its own.
#pragma once

namespace bivio {

class Element;
class Polygons;

// How the dice of a cage are thrown.
struct CageSettings {
    float spawningRadius = 0.15f;
    float spawnSpacing = 0;
    float forceMagnitude = 0.5f;
    float torqueMagnitude = 0.5f;
};

struct DiceModuleApi {
    // Changes whenever the layout below changes: a module of another build is refused.
    int version;
    // Puts the dice (a DiceThrower) and their view, drawn into `shapes`, on the cage's element.
    void (*addCage)(Element& cage, Polygons& shapes, const CageSettings& settings);
};

inline constexpr int DICE_MODULE_VERSION = 1;

namespace DiceModule {

// The physics linked into the program, or else the module, loaded on the first call; none
// (with one error logged) when neither is there.
const DiceModuleApi* Get();

}  // namespace DiceModule

}  // namespace bivio

// The module's entry point (also linked into the programs that carry the physics themselves).
extern "C" const bivio::DiceModuleApi* bivio_dice_module();
