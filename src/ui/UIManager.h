// The screen manager: creates the screens when the app starts, keeps them in a registry by
// name, and shows or hides them by name with each screen's own transition. Every show and
// hide is a routine; a caller starts it and may wait for its end. The first manager is the
// one of the run; a later one destroys its own element.
#pragma once

#include <string>
#include <vector>

#include "base/Event.h"
#include "base/OrderedMap.h"
#include "engine/Canvas.h"
#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/TemplateLibrary.h"

namespace bivio {

class UIController;

class UIManager : public Behaviour {
  public:
    static UIManager* Instance;

    // One instance of each is created at start, in list order, under the canvas.
    std::vector<Template> screenTemplates;
    // The surface the screens are created under (found among the manager's children).
    Ref<Canvas> canvas;

    Event<UIController&> OnBeforeShow;
    Event<UIController&> OnAfterShow;
    Event<UIController&> OnBeforeHide;
    Event<UIController&> OnAfterHide;

    // The registry, filled by the screens themselves; a name keeps its first screen.
    static void Register(UIController* control);
    static void Unregister(UIController* control);
    static UIController* Find(const std::string& controlName);
    // Registered names in registry order.
    static std::vector<std::string> Names();

    // Ends at once, raising nothing, for a name that is not registered.
    Routine Show(std::string controlName);
    // Also ends at once when the screen's element is not active.
    Routine Hide(std::string controlName);
    // Hides every registered screen side by side; ends when the slowest has.
    Routine HideAll();

    void Awake() override;
    void OnDestroy() override;
    void OnGui(ImmediateGui& gui) override;

  private:
    static OrderedMap<std::string, Ref<UIController>>& Controls();
};

}  // namespace bivio
