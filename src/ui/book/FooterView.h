// The footer of the book screen: the statistics strip and the avatar of the reader's
// character. It slides in (its upper anchor rises to a tenth of the screen while it fades in)
// and out; `isShown` is where the view is, which only `Show` and `Hide` change.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/CanvasGroup.h"
#include "engine/Component.h"
#include "engine/Tween.h"
#include "model/Character.h"

namespace bivio {

class StatContainerController;
class AvatarView;

class FooterView : public Behaviour {
  public:
    static constexpr float SHOW_SECONDS = 1.8f;
    static constexpr float HIDE_FADE_SECONDS = 1.35f;
    static constexpr float HIDE_MOVE_SECONDS = 0.45f;
    // The upper-right anchor when shown and when hidden.
    static constexpr Vec2 SHOWN_ANCHOR{1, 0.1f};
    static constexpr Vec2 HIDDEN_ANCHOR{1, 0};

    Ref<StatContainerController> statContainerController;
    Ref<AvatarView> avatarView;
    bool isShown = false;

    void Awake() override;

    // The character's statistics and avatar with the name it goes by, or an empty strip and
    // the empty avatar.
    void Render(const std::shared_ptr<Character>& character);
    // Slides in unless shown already.
    void Show();
    // Slides out unless hidden already; `done` runs when the slide is over (not at all when
    // the footer was hidden).
    void Hide(std::function<void()> done);
    SequenceHandle ShowThis();
    SequenceHandle HideThis(std::function<void()> done);
    void SetStats(const Character& characterModel);
    void ClearStats();
    // The picture of `characterId` and, under it, `name` (the id when empty).
    void SetAvatar(const std::string& characterId, const std::string& name = {});
    void ClearAvatar();
};

}  // namespace bivio
