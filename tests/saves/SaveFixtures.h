// A small book's characters behind a real character controller, and play states to save.
#pragma once

#include <memory>
#include <string>

#include "model/GameStatus.h"
#include "model/GameStatusSerializable.h"
#include "script/CharacterController.h"
#include "testing/TextStubs.h"

namespace bivio::test {

// "eroe" has Forza (ranked) and Vita and a biography; "muto" has no statistic.
inline std::shared_ptr<CharacterController> Characters() {
    auto resources = std::make_shared<MapTexts>();
    resources->texts["Book/Personaggi"] =
        "@personaggio inizio eroe\n"
        "@bio nome Aldo\n"
        "@caratteristica Forza 10 rank\n"
        "@caratteristica Vita 20\n"
        "@personaggio fine eroe\n"
        "@personaggio inizio muto\n"
        "@personaggio fine muto\n";
    auto controller = std::make_shared<CharacterController>(resources);
    controller->InitCharacterDictionary("Book/Personaggi");
    return controller;
}

inline CharacterSource SourceOf(std::shared_ptr<CharacterController> controller) {
    return [controller](const std::string& id) { return controller->GetCopyOfCharacter(id); };
}

}  // namespace bivio::test
