/*
 * Forwards component and behaviour requests to the engine reached through the owning element, so
 * these calls need an attached component.
 */
#include "engine/Component.h"

#include "base/Log.h"
#include "engine/Element.h"
#include "engine/Engine.h"

namespace bivio {

Engine& Component::GetEngine() const {
    return element->GetEngine();
}

void Component::SetEnabled(bool value) {
    if (enabled == value || tornDown) return;
    enabled = value;
    auto* b = dynamic_cast<Behaviour*>(this);
    // While construction is awaited or the element is inactive, just the flag changes and no hook
    // is sent from here.
    if (!b || b->awaitingConstruction || !element->ActiveInHierarchy()) return;
    if (value) {
        // Awaken goes first because a behaviour enabled for the first time needs Awake before
        // OnEnable.
        GetEngine().Awaken(*b);
        GetEngine().EnableBehaviour(*b);
    } else {
        GetEngine().DisableBehaviour(*b);
    }
}

bool Component::IsActiveAndEnabled() const {
    return enabled && !tornDown && element && element->ActiveInHierarchy();
}

void Component::Destroy() {
    GetEngine().Destroy(this);
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    return GetEngine().StartRoutine(this, std::move(routine));
}

void Behaviour::StopAllRoutines() {
    GetEngine().StopRoutines(this);
}

void Behaviour::Invoke(std::function<void()> call, float delay) {
    GetEngine().Invoke(this, delay, std::move(call));
}

}  // namespace bivio
