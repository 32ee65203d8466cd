#include "dice/DiceModule.h"

#include <string>

#include "base/Log.h"
#include "base/RuntimeModule.h"
#include "dice/DiceThrower.h"

// Defined only where the physics is linked in: the main program has none and loads the module.
extern "C" const bivio::DiceModuleApi* bivio_dice_module() __attribute__((weak));

namespace bivio {

// The interface's first virtual function defined out of line: its type is made here, in the
// program, once, and the module takes it from the program (so a dynamic cast to it works on
// the module's dice).
DiceThrower::~DiceThrower() = default;

const DiceModuleApi* DiceModule::Get() {
    static const DiceModuleApi* const api = []() -> const DiceModuleApi* {
        if (bivio_dice_module) return bivio_dice_module();
        std::string why;
        const auto* found = RuntimeModule::FindTable<DiceModuleApi>("dice", "bivio_dice_module",
                                                                    DICE_MODULE_VERSION, why);
        if (!found) Log::Error("The dice cannot be thrown: {}", why);
        return found;
    }();
    return api;
}

}  // namespace bivio
