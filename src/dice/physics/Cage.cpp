/*
 * Builds the dice cage on an element it is handed and offers that builder through a C entry point:
 * the spawner receives the throw settings, and the view receives that spawner as its source and
 * the polygons to fill.
 */
#include "dice/DiceModule.h"
#include "dice/physics/DiceSpawner.h"
#include "dice/physics/DiceView.h"
#include "engine/Element.h"
#include "engine/controls/Polygons.h"

namespace {

void AddCage(bivio::Element& cage, bivio::Polygons& shapes, const bivio::CageSettings& settings) {
    auto* spawner = cage.AddComponent<bivio::DiceSpawner>();
    spawner->SpawningRadius = settings.spawningRadius;
    spawner->spawnSpacing = settings.spawnSpacing;
    spawner->ForceMagnitude = settings.forceMagnitude;
    spawner->TorqueMagnitude = settings.torqueMagnitude;
    auto* view = cage.AddComponent<bivio::DiceView>();
    view->spawner = spawner;
    view->shapes = &shapes;
}

}  // namespace

extern "C" const bivio::DiceModuleApi* bivio_dice_module() {
    static const bivio::DiceModuleApi api{bivio::DICE_MODULE_VERSION, AddCage};
    return &api;
}
