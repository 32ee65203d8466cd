// The dice-test screen: the title with the property and the number to beat, the cage where
// the reader throws the dice, and the result layer that shows the sum and the verdict a
// second after the dice have come to rest. Continuing hands the outcome back once (passed
// when the value plus the dice is greater than the reference) and closes the screen.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "dice/MinigameDiceConfig.h"
#include "engine/Component.h"
#include "engine/controls/Button.h"
#include "engine/controls/Label.h"
#include "session/ports/IMinigameDice.h"

namespace bivio {

class DiceThrower;

class MinigameDiceController : public Behaviour, public IMinigameDice {
  public:
    static constexpr float RESULT_DELAY = 1;

    Ref<Label> MessageTxt;
    Ref<Element> CanvasTop;
    Ref<Label> ResultTxt;
    // The faces thrown, one number each (for the reader who cannot see the dice).
    Ref<Label> FacesTxt;
    Ref<Button> ThrowBtn;
    Ref<Label> ThrowTxt;
    Ref<Button> ContinueBtn;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    void Init(const std::string& name, std::int32_t value, std::int32_t reference,
              std::int32_t numDice, std::int32_t sideDice, std::int32_t modDice) override;
    Event<bool>& OnEnd() override { return end; }

    std::string BuildTitleMessage() const;
    std::string BuildResultMessage(std::int32_t diceValue) const;
    // The spawner's total of one throw.
    void ProcessRoll(std::int32_t diceValue);
    void ShowCanvasTop();
    // The continue control: hands the outcome back and closes the screen.
    void ContinueHandler();
    // The throw control: throws the dice (once; the control then goes away).
    void Throw();

    const std::optional<MinigameDiceConfig>& Data() const { return data; }
    bool Success() const { return success; }
    DiceThrower* Spawner() const;

  private:
    void EndWaiting();

    Event<bool> end;
    std::optional<MinigameDiceConfig> data;
    bool success = false;
    bool ended = false;
    bool waiting = false;  // a result is due to be shown
    std::optional<HandlerId> totalHandler;
};

}  // namespace bivio
