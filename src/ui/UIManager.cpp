/*
 * Keeps a registry of screens by name and runs their shows and hides. `Awake` creates the screens
 * from the templates, and each registers itself in its own `Awake`. `Show` and `Hide` look the
 * name up, raise the "before" event, wait for the screen's own routine, then raise the "after"
 * event. An entry can outlast its screen, so its reference is tested before use.
 */
#include "ui/UIManager.h"

#include "base/Debugger.h"
#include "base/Log.h"
#include "engine/Engine.h"
#include "engine/ImmediateGui.h"
#include "engine/WaitForAll.h"
#include "ui/UIController.h"

namespace bivio {

UIManager* UIManager::Instance = nullptr;

namespace {
// Debug overlay buttons are drawn large enough to hit on a phone.
constexpr int DEBUG_BUTTON_FONT_SIZE = 50;
}  // namespace

// Built on first use and tied to no manager, so a screen can register whether or not `Instance` is
// set.
OrderedMap<std::string, Ref<UIController>>& UIManager::Controls() {
    static OrderedMap<std::string, Ref<UIController>> controls;
    return controls;
}

void UIManager::Register(UIController* control) {
    if (!control || !control->IsAlive()) return;
    auto& controls = Controls();
    std::string id = control->Id();
    if (auto* existing = controls.find(id); existing && existing->Get()) return;
    controls.erase(id);  // a registration whose screen is gone does not hold the name
    controls.insert(id, Ref<UIController>(control));
}

// A second screen with a taken name, turned away by `Register`, also comes here when destroyed; it
// must not remove the first one's entry.
void UIManager::Unregister(UIController* control) {
    if (!control) return;
    auto& controls = Controls();
    std::string id = control->Id();
    auto* existing = controls.find(id);
    // Only the screen that holds the name gives it up.
    if (existing && (existing->Get() == control || !existing->Get())) controls.erase(id);
}

UIController* UIManager::Find(const std::string& controlName) {
    auto* entry = Controls().find(controlName);
    return entry ? entry->Get() : nullptr;
}

// Gives copies, so a loop over the names is not disturbed when a show or hide changes the
// registry.
std::vector<std::string> UIManager::Names() {
    std::vector<std::string> out;
    for (auto& [name, control] : Controls())
        if (control) out.push_back(name);
    return out;
}

void UIManager::Awake() {
    if (Instance && Instance != this) {
        // Leaves before the templates are instantiated, so a second manager creates no second set
        // of screens.
        GetElement().Destroy();
        return;
    }
    Instance = this;
    canvas = GetComponentInChildren<Canvas>(true);
    Element* under = canvas ? &canvas->GetElement() : nullptr;
    if (!under) {
        Log::Error("No canvas among the screen manager's children");
        under = &GetElement();
    }
    for (const auto& t : screenTemplates) GetEngine().Instantiate(t, under);
}

void UIManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

// The name is taken by value because the routine can outlive the caller's string. Event handlers
// and the wait may destroy the screen or this manager, hence the tests of `control` and `self`
// after them; a screen lost on the way gets no "after" event.
Routine UIManager::Show(std::string controlName) {
    Ref<UIController> control = Find(controlName);
    if (!control) co_return;
    Ref<UIManager> self(this);
    OnBeforeShow.Invoke(*control);
    if (control) co_await control->StartRoutine(control->Show());
    if (self && control) OnAfterShow.Invoke(*control);
}

Routine UIManager::Hide(std::string controlName) {
    Ref<UIController> control = Find(controlName);
    if (!control || !control->GetElement().ActiveInHierarchy()) co_return;
    Ref<UIManager> self(this);
    OnBeforeHide.Invoke(*control);
    if (control) co_await control->StartRoutine(control->Hide());
    if (self && control) OnAfterHide.Invoke(*control);
}

Routine UIManager::HideAll() {
    std::vector<Routine> hides;
    for (const auto& name : Names()) hides.push_back(Hide(name));
    co_await StartRoutines(this, std::move(hides));
}

void UIManager::OnGui(ImmediateGui& gui) {
    gui.SetButtonFontSize(DEBUG_BUTTON_FONT_SIZE);
    if (!Debugger::On(&Debugger::SCREENS_TRANSACTION)) return;
    for (const auto& name : Names()) {
        if (gui.Button("Show " + name)) StartRoutine(Show(name));
        if (gui.Button("Hide " + name)) StartRoutine(Hide(name));
    }
}

}  // namespace bivio
