// The base of every screen: a full-screen layer with its canvas group, registered with the
// screen manager under its `Id`. A screen starts invisible and ignoring input; `Show` and
// `Hide` are its transitions (routines). The base ones switch the group at once.
#pragma once

#include <string>

#include "platform/CanvasGroup.h"
#include "platform/Component.h"
#include "platform/Routine.h"

namespace bivio {

class UIController : public Behaviour {
  public:
    // The screen's canvas group.
    Ref<CanvasGroup> cg;

    virtual std::string Id() const = 0;
    virtual Routine Show();
    virtual Routine Hide();

    void Awake() override;
    void OnDestroy() override;

  protected:
    // Alpha 1, blocks input, interactable.
    void TurnCanvasGroupOn();
    // Alpha 0, lets input through, not interactable.
    void TurnCanvasGroupOff();
};

}  // namespace bivio
