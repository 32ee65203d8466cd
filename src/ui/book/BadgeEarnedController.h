// The popup that announces a badge just earned: the badge sound, its picture, title and
// description on a card under the header. It slides in and stays, without holding up the
// paragraph, until the reader closes it; the popups of consecutive paragraphs stack, the
// newest on top and the older ones edging out below it. They keep out of the way of the
// character sheet, whose pages take the same place: hidden while one is shown. A new game
// clears those of the last.
#pragma once

#include <cstdint>
#include <string>

#include "base/Event.h"
#include "engine/Component.h"
#include "engine/Tween.h"
#include "engine/controls/Image.h"
#include "engine/controls/Label.h"
#include "session/ports/IBadgeEarned.h"

namespace bivio {

class GameManager;
class ScrollViewController;

class BadgeEarnedController : public Behaviour, public IBadgeEarned {
  public:
    static inline const std::string FOLDER = "Book/UI/Badges/";
    static inline const std::string PLACEHOLDER_PATH = "_Common/Pix/placeholder";
    static constexpr float ENTER_SECONDS = 0.45f;
    // The card comes once the footer's statistics have bounced: a statistic the same
    // paragraph changed is seen changing, not under the card coming in.
    static constexpr float AFTER_BOUNCE_SECONDS = 0.45f;
    static constexpr float LEAVE_SECONDS = 0.3f;
    // How far each popup sits below the one that came after it, and how far above its place
    // it enters from and leaves to, in UI units.
    static constexpr float STACK_STEP = 36;
    static constexpr float SLIDE = 90;
    // The word that presses the popup's button in text mode.
    static inline const std::string TEXT_WORD = "ok";

    Ref<Label> BadgeName;
    Ref<Image> BadgePix;
    Ref<Label> BadgeDescription;
    // What is drawn: hidden while the main scroll area shows a page other than the book.
    Ref<Element> Frame;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Plays the badge sound and fills the card; `value` is not shown.
    void Render(const std::string& id, const std::string& text, std::int32_t value,
                const std::string& description) override;
    // Closes the popup: it slides out, then goes (the others close up).
    void Destroy();

  private:
    // Places every open popup of the screen: the newest at the top, each older one a step
    // lower.
    void Restack();
    void MoveTo(float y, float seconds, Ease ease, float delay = 0);
    TweenHandle moving;
    bool entering = false;  // while `Render` places it
    Ref<GameManager> game;
    Ref<ScrollViewController> scroll;
    HandlerId gameStarting = 0;
    // Where the template put the card: the newest popup's place.
    float restY = 0;
    bool closing = false;
};

}  // namespace bivio
