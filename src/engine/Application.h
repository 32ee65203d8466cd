// The app's life as the platform reports it: the back key (Escape, the phone's back button)
// of the current frame, and quitting with its one notification. The renderers press the key
// and stop their loop once the app quits; behaviours ask `BackKeyDown()` in their `Update`.
// A signal caught that asks the program to end (TerminationSignals) quits it at the next
// frame's input phase.
#pragma once

#include "base/Event.h"

namespace bivio {

class Engine;

class Application {
  public:
    // The first application alive becomes `Instance`; a later one stays unregistered.
    explicit Application(Engine& engine);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application* Instance;

    // True during the frame whose input phase saw the back key.
    bool BackKeyDown() const { return backDown; }
    // Presses the back key; it counts in the next input phase.
    void PressBackKey() { backPending = true; }

    // Asks the app to end once the current frame is over. `OnQuitting` (the quit
    // notification) is raised at the first call only.
    void Quit();
    bool IsQuitting() const { return quitting; }
    Event<> OnQuitting;

  private:
    Engine& engine;
    HandlerId inputHandler = 0;
    bool backPending = false;
    bool backDown = false;
    bool quitting = false;
};

}  // namespace bivio
