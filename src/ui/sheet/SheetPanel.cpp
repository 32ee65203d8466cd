/*
 * Gives the sheet's pages their shared steps: finding the scroll area, making the next page under
 * the canvas and swapping it for the current one with data from GameManager.
 */
#include "ui/sheet/SheetPanel.h"

#include "base/Assert.h"
#include "base/Log.h"
#include "session/GameManager.h"
#include "ui/AudioManager.h"
#include "ui/book/ScrollViewController.h"
#include "ui/sheet/CharacterSheetStatsController.h"

namespace bivio::SheetPanel {

ScrollViewController* FindScrollView(Engine& engine) {
    Element* main = engine.FindWithTag(GameManager::SCROLLVIEW_MAIN_TAG);
    auto* scroll = main ? main->GetComponent<ScrollViewController>() : nullptr;
    if (!scroll) Log::Error("{}", NO_SCROLL_VIEW);
    return scroll;
}

Element* Instantiate(Engine& engine, const Template& tmpl) {
    Element* canvas = engine.FindWithTag(GameManager::UICANVAS_TAG);
    if (!BIVIO_VERIFY(canvas && tmpl.Valid(), "no canvas or no template " + tmpl.name))
        return nullptr;
    return engine.Instantiate(tmpl, canvas);
}

void OpenStats(Engine& engine, const Template& statsTemplate, const std::function<void()>& close,
               std::shared_ptr<Character> character) {
    auto* stats = Create<CharacterSheetStatsController>(engine, statsTemplate);
    if (!stats) return;
    // Closing waits until the new page exists, so a template that cannot be made leaves the reader
    // on the current page. The template may belong to the page being closed, as
    // InventoryController's does, so nothing below reads it.
    close();
    GameManager* game = GameManager::Instance;
    // A character passed in wins; without a GameManager it may stay null, as may the inventory and
    // badges.
    if (!character && game) character = game->GetCharacter();
    stats->Render(character, game ? game->GetInventory() : nullptr,
                  game ? game->GetBadges() : nullptr);
}

void Raise(const Event<>& event) {
    if (AudioManager::Instance) AudioManager::Instance->PlayClick();
    if (event.HasSubscribers()) event.Invoke();
}

std::string DisplayName(const Character& character) {
    const auto& bio = character.CharacterBio;
    if (bio && bio->Name && !bio->Name->empty()) return *bio->Name;
    return character.Id();
}

}  // namespace bivio::SheetPanel
