// Holds the book's template characters for the whole run (read once from
// "Book/Personaggi") and hands out copies, so play never changes a template.
#pragma once

#include <memory>
#include <string>

#include "model/Character.h"
#include "script/CharacterParser.h"
#include "script/TextResources.h"

namespace bivio {

class CharacterController {
  public:
    explicit CharacterController(std::shared_ptr<ITextResources> resources);

    // Reads the file without a validator into the templates. Throws ResourceError
    // ("Missing Resource " + path) when absent, ScriptError when it is broken.
    void InitCharacterDictionary(const std::string& characterFilePath);

    // A clone of the template; throws std::out_of_range
    // "Character ID not found in dictionary" for an unknown id.
    std::shared_ptr<Character> GetCopyOfCharacter(const std::string& characterId) const;
    // The same over any set of templates.
    static std::shared_ptr<Character> CopyOf(const CharacterMap& characters,
                                             const std::string& characterId);

    const CharacterMap& Characters() const { return characters; }
    const std::string& CharacterFilePath() const { return characterFilePath; }

  private:
    std::shared_ptr<ITextResources> resources;
    CharacterMap characters;
    std::string characterFilePath = "Book/Personaggi";
};

}  // namespace bivio
