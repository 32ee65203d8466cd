// Components carried by an element. `Component` is plain data for the renderers (labels,
// images, buttons…); `Behaviour` adds the lifecycle the engine drives:
//   Awake      once, when the element is first active (after a whole template is built)
//   OnEnable   each time it becomes active and enabled
//   Start      once, at the start of the frame after it was first enabled
//   Update     every frame while active and enabled, once started
//   FixedUpdate every fixed physics step while active and enabled, once started
//   OnGui      every pass of the immediate-mode overlay while active and enabled
//   OnDisable  each time it stops being active and enabled
//   OnDestroy  once, when its destruction takes effect (only if it was awakened)
// An exception thrown from a hook is written to the log as an error; the app goes on.
#pragma once

#include <functional>
#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"

namespace bivio {

class Element;
class Engine;
class ImmediateGui;

class Component : public Object {
  public:
    Element& GetElement() const { return *element; }
    Engine& GetEngine() const;

    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool value);
    // Enabled, on an element that is active together with all its ancestors.
    bool IsActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Asks for the component's removal; it takes effect at the end of the frame.
    void Destroy();

  protected:
    friend class Element;
    friend class Engine;
    Element* element = nullptr;
    bool enabled = true;
};

class Behaviour : public Component {
  public:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The engine calls these three only on behaviours that override them: the base versions
    // tell it that they are not needed (an override should not call them).
    virtual void Update() { unusedHooks |= UPDATE_HOOK; }
    virtual void FixedUpdate() { unusedHooks |= FIXED_UPDATE_HOOK; }
    virtual void OnGui(ImmediateGui&) { unusedHooks |= GUI_HOOK; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // True while the behaviour's Update or FixedUpdate moves what is shown by itself, from one
    // frame to the next (particles, physics). Frames in which nothing is due are then not
    // skipped; an Update that only brings what it shows in line with the state needs not say.
    virtual bool Animating() const { return false; }

    // Starts a routine owned by this behaviour: it ends when the behaviour is destroyed or
    // its element stops being active. On an inactive element nothing runs (a warning is
    // logged) and the handle reads as done.
    RoutineHandle StartRoutine(Routine routine);
    void StopAllRoutines();
    // Runs `call` after `delay` seconds of frame time; dropped if the behaviour is gone.
    void Invoke(std::function<void()> call, float delay);

    bool IsAwakened() const { return awakened; }
    bool IsStarted() const { return started; }

  private:
    friend class Engine;
    friend class Element;
    friend class Component;
    static constexpr unsigned UPDATE_HOOK = 1, FIXED_UPDATE_HOOK = 2, GUI_HOOK = 4;
    unsigned unusedHooks = 0;
    bool awakened = false;
    bool enableSent = false;  // OnEnable delivered and not yet matched by OnDisable
    bool started = false;
    bool awaitingConstruction = false;  // added inside a template build not yet finished
};

}  // namespace bivio

#include "engine/Element.h"

namespace bivio {
template <class T>
T* Component::GetComponent() const {
    return element->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return element->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return element->GetComponentInParent<T>();
}
}  // namespace bivio
