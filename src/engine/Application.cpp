#include "engine/Application.h"

#include "base/TerminationSignals.h"
#include "engine/Engine.h"

namespace bivio {

Application* Application::Instance = nullptr;

Application::Application(Engine& e) : engine(e) {
    if (!Instance) Instance = this;
    inputHandler = engine.OnInput.Add([this] {
        backDown = backPending;
        backPending = false;
        // A signal that asks the program to end ends the app as the reader's quitting does.
        if (TerminationSignals::Caught()) Quit();
    });
}

Application::~Application() {
    engine.OnInput.Remove(inputHandler);
    if (Instance == this) Instance = nullptr;
}

void Application::Quit() {
    if (quitting) return;
    quitting = true;
    OnQuitting.Invoke();
}

}  // namespace bivio
