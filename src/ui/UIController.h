// The base of every screen: a full-screen layer with its canvas group, registered with the
// screen manager under its `Id`. A screen starts invisible and ignoring input; `Show` and
// `Hide` are its transitions (routines). The base ones switch the group at once; a screen
// that animates its transitions takes no input until they are over.
#pragma once

#include <string>

#include "engine/CanvasGroup.h"
#include "engine/Component.h"
#include "engine/Routine.h"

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

    // On: blocking input (from the first step of its show to the end of its hide).
    bool IsOn() const;
    // A show or hide that animates is under way.
    bool InTransition() const { return transitions > 0; }

  protected:
    // Alpha 1, blocks input, interactable (once no transition is under way).
    void TurnCanvasGroupOn();
    // Alpha 0, lets input through, not interactable.
    void TurnCanvasGroupOff();

    // One animated transition, from its making to its `End`, or to its routine being dropped
    // (the screen gone or made inactive). While any is under way the screen takes no input, so
    // that nothing is pressed twice on a screen that is coming or going; when several overlap,
    // the one that ends last leaves the screen on (a show) or off (a hide).
    class Transition {
      public:
        explicit Transition(UIController& screen);
        ~Transition();
        Transition(const Transition&) = delete;
        Transition& operator=(const Transition&) = delete;
        void End(bool on);

      private:
        Ref<UIController> screen;
        bool ended = false;
    };

  private:
    int transitions = 0;
};

}  // namespace bivio
