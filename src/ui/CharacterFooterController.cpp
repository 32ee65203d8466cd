/*
 * Reads the book's characters and keeps the footer in step with each paragraph. Waking subscribes
 * to the game start, registers with the game manager and loads the characters. Render then
 * combines the page's commands, the shown flag and the starting state to decide whether the footer
 * slides in, slides out or is just redrawn.
 */
#include "ui/CharacterFooterController.h"

#include <algorithm>

#include "game/GameManager.h"
#include "platform/Debugger.h"
#include "platform/ImmediateGui.h"
#include "platform/Log.h"
#include "script/ScriptError.h"
#include "ui/EngineTextResources.h"

namespace bivio {

namespace {

constexpr int DEBUG_BUTTON_FONT_SIZE = 50;

bool Has(const Page& page, CharacterCommand command) {
    const auto& c = page.CharacterCommands;
    return std::find(c.begin(), c.end(), command) != c.end();
}

}  // namespace

void CharacterFooterController::Awake() {
    if (!footerView) footerView = GetComponent<FooterView>();
    if (!textResources) textResources = std::make_shared<EngineTextResources>(GetEngine());
    gameStartingHandler = GameManager::OnGameStarting.Add([this] { OnGameStartingHandler(); });
    Init();
}

void CharacterFooterController::OnDestroy() {
    // The event is static and its handler captures this object, so it would be called on a
    // destroyed component if it stayed subscribed.
    GameManager::OnGameStarting.Remove(gameStartingHandler);
    if (GameManager::Instance) GameManager::Instance->Unregister(*this);
}

void CharacterFooterController::Init() {
    characters = std::make_unique<CharacterController>(textResources);
    if (auto* game = GameManager::Instance) {
        // Registered before the reading, so the game manager knows the footer and its characters
        // even when the file fails to load.
        game->Register(static_cast<ICharacterFooter&>(*this));
        game->Register(static_cast<const CharacterController&>(*characters));
    }
    loadError.reset();
    try {
        characters->InitCharacterDictionary(characters->CharacterFilePath());
    } catch (const ScriptError& e) {
        loadError = e.Diagnostic();
    } catch (const std::exception& e) {
        loadError = e.what();
    }
    if (loadError) Log::Error("The characters of the book cannot be read: {}", *loadError);
}

void CharacterFooterController::Render(const Page& currentPage) {
    GameManager* game = GameManager::Instance;
    FooterView* footer = footerView.Get();
    if (!game || !footer) return;
    const std::shared_ptr<Character> character = game->GetCharacter();
    // Taken before SHOW changes the flag below; the later tests depend on the state at entry.
    const bool shownAtEntry = game->IsFooterShown();
    const bool starting = game->GetState() == GameState::STARTING;
    // The slide's callback runs later, so it holds a Ref and does nothing if the view is gone by
    // then.
    Ref<FooterView> view(footer);
    // The footer is drawn from the play state as it is when the slide ends.
    auto renderLater = [view] {
        if (auto* f = view.Get())
            f->Render(GameManager::Instance ? GameManager::Instance->GetCharacter() : nullptr);
    };

    bool justShown = false;
    if (!shownAtEntry && Has(currentPage, CharacterCommand::SHOW)) {
        footer->Show();
        game->SetFooterShown(true);
        justShown = true;
    }
    // Returns without drawing, so the footer keeps its old content while it slides out. The shown
    // flag is cleared only at the end of the slide, and only if a game status still exists.
    if (shownAtEntry && Has(currentPage, CharacterCommand::HIDE)) {
        footer->Hide([renderLater] {
            renderLater();
            if (auto* g = GameManager::Instance; g && g->GetGameStatus()) g->SetFooterShown(false);
        });
        return;
    }
    // A game can start with the flag already set while the view has not yet slid in.
    if (shownAtEntry && starting) footer->Show();
    // Drawn at once unless the game is starting with the footer not shown and the page has no
    // SHOW. A hidden footer in mid-game is drawn too, so its content is current when it next
    // appears.
    if (shownAtEntry || !starting || justShown) {
        footer->Render(character);
        return;
    }
    footer->Hide(renderLater);
}

void CharacterFooterController::OnGui(ImmediateGui& gui) {
    gui.SetButtonFontSize(DEBUG_BUTTON_FONT_SIZE);
    if (!Debugger::On(&Debugger::FOOTER_ANIM)) return;
    FooterView* footer = footerView.Get();
    // The button call comes first in the condition, so the button is drawn even when there is no
    // footer view.
    if (gui.Button("Show") && footer) footer->Show();
    if (gui.Button("Hide") && footer) footer->Hide([] {});
    if (gui.Button("Life+1"))
        if (auto* game = GameManager::Instance)
            if (auto character = game->GetCharacter(); character && !character->Stats.empty()) {
                CharacterStat& first = *character->Stats.front();
                first.SetValue(first.Value() + 1);
            }
}

}  // namespace bivio
