/*
 * Forwards each request to the UIManager instance and suspends until the routine started there
 * ends; without an instance it finishes at once.
 */
#include "ui/UIScreens.h"

#include "ui/UIManager.h"

namespace bivio {

Routine UIScreens::Show(std::string controlName) {
    UIManager* manager = UIManager::Instance;
    if (!manager) co_return;
    co_await manager->StartRoutine(manager->Show(std::move(controlName)));
}

Routine UIScreens::HideAll() {
    UIManager* manager = UIManager::Instance;
    if (!manager) co_return;
    co_await manager->StartRoutine(manager->HideAll());
}

}  // namespace bivio
