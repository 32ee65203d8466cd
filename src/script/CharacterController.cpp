/*
 * Loads the template characters through the text resources and answers requests with clones of
 * them; until InitCharacterDictionary has run, the map is empty and lookups throw.
 */
#include "script/CharacterController.h"

#include <stdexcept>

namespace bivio {

CharacterController::CharacterController(std::shared_ptr<ITextResources> r)
    : resources(std::move(r)) {}

void CharacterController::InitCharacterDictionary(const std::string& path) {
    auto text = resources ? resources->LoadText(path) : std::nullopt;
    if (!text) throw ResourceError(path);
    // The parse finishes before the assignment, so a ScriptError leaves the earlier templates in
    // place.
    characters = CharacterParser::Parse(*text, nullptr);
}

std::shared_ptr<Character> CharacterController::GetCopyOfCharacter(
    const std::string& characterId) const {
    return CopyOf(characters, characterId);
}

std::shared_ptr<Character> CharacterController::CopyOf(const CharacterMap& characters,
                                                       const std::string& characterId) {
    const auto* found = characters.find(characterId);
    // An id stored with a null pointer is treated like an unknown one, so Clone is not called on
    // null.
    if (!found || !*found)
        throw std::out_of_range("Character " + characterId + " not found in dictionary");
    return (*found)->Clone();
}

}  // namespace bivio
