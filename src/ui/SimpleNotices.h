// Plain forms of the badge popup, the score screen and the dice test, each a one-button
// notice: they let a book be played to its end while the app has no full screen for them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "game/IBadgeEarned.h"
#include "game/IMinigameDice.h"
#include "game/IScore.h"
#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/Label.h"

namespace bivio {

class MessageDialog;

// A newly earned badge: its title and description, with the badge sound.
class BadgeNotice : public Behaviour, public IBadgeEarned {
  public:
    void Render(const std::string& id, const std::string& text, std::int32_t value,
                const std::string& description) override;
};

// The points of a ranked ending: the ending's, the badges', the ranked statistics', their
// total and the rank it reaches; `OnClose` when the reader goes on.
class ScoreNotice : public Behaviour, public IScore {
  public:
    void Awake() override;
    void Render(std::int32_t final, const CoupleList& rankList, const CoupleList& badges,
                const CoupleList& stats) override;
    Event<>& OnClose() override { return close; }

    // The first rank whose threshold is at least the total, else the last (none without
    // ranks).
    static std::optional<std::string> RankFor(std::int32_t total, const CoupleList& rankList);

  private:
    Event<> close;
};

// A dice test: the first press throws the dice (six faces each) and shows the sum against
// the reference, the second hands the outcome back (passed when the value plus the dice is
// greater than the reference).
class DiceNotice : public Behaviour, public IMinigameDice {
  public:
    Ref<Label> TitleTxt;
    Ref<Label> BodyTxt;
    Ref<Label> ButtonTxt;
    Ref<Button> ActionBtn;

    void Start() override;
    void Init(const std::string& name, std::int32_t value, std::int32_t reference,
              std::int32_t numDice, std::int32_t sideDice, std::int32_t modDice) override;
    Event<bool>& OnEnd() override { return end; }

    // Throws the dice and shows the result (what the first press does); gives the dice's sum.
    std::int64_t Throw();

  private:
    void Press();
    Event<bool> end;
    std::string name;
    std::int32_t value = 0, reference = 0, numDice = 1;
    bool thrown = false, ended = false, success = false;
};

}  // namespace bivio
