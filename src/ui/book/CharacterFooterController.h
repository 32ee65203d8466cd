// The footer side of the character controller: it slides the footer in and out and draws the
// reader's character into it, as the game flow asks after every paragraph change (the rules
// decide what the footer does; this only draws). With FOOTER_ANIM on it draws debug buttons.
#pragma once

#include <functional>
#include <memory>

#include "engine/Component.h"
#include "session/ports/ICharacterFooter.h"
#include "ui/book/FooterView.h"

namespace bivio {

class CharacterFooterController : public Behaviour, public ICharacterFooter {
  public:
    Ref<FooterView> footerView;

    void Awake() override;
    void OnGui(ImmediateGui& gui) override;

    void Show() override;
    void Hide(std::function<void()> done) override;
    void Render(const std::shared_ptr<Character>& character) override;
};

}  // namespace bivio
