// The footer side of the character controller: it holds the book's template characters (read
// once from "Book/Personaggi" when the book screen is made) and, after every paragraph
// change, brings the footer in line with the paragraph's SHOW and HIDE commands, the play
// state's footer flag and the game state. With FOOTER_ANIM on it draws debug buttons.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "game/ICharacterFooter.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "script/CharacterController.h"
#include "script/TextResources.h"
#include "ui/FooterView.h"

namespace bivio {

class CharacterFooterController : public Behaviour, public ICharacterFooter {
  public:
    Ref<FooterView> footerView;
    // Where the characters are read from (the engine's resources when not set).
    std::shared_ptr<ITextResources> textResources;

    void Awake() override;
    void OnDestroy() override;
    void OnGui(ImmediateGui& gui) override;

    // Registers with the game manager and reads the characters file; a file that cannot be
    // read is logged and kept as `LoadError` for the reader.
    void Init();
    void OnGameStartingHandler() {}
    void Render(const Page& currentPage) override;

    CharacterController* Characters() const { return characters.get(); }
    const std::optional<std::string>& LoadError() const { return loadError; }

  private:
    std::unique_ptr<CharacterController> characters;
    std::optional<std::string> loadError;
    HandlerId gameStartingHandler = 0;
};

}  // namespace bivio
