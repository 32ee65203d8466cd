/*
 * Passes the game flow's requests on to a FooterView, by default the one on the same element, and
 * does nothing when there is none. The debug buttons drive the same view, or raise a statistic
 * directly in the running game.
 */
#include "ui/book/CharacterFooterController.h"

#include "base/Debugger.h"
#include "engine/ImmediateGui.h"
#include "session/GameManager.h"

namespace bivio {

namespace {
constexpr int DEBUG_BUTTON_FONT_SIZE = 50;
}  // namespace

void CharacterFooterController::Awake() {
    if (!footerView) footerView = GetComponent<FooterView>();
}

void CharacterFooterController::Show() {
    if (auto* footer = footerView.Get()) footer->Show();
}

void CharacterFooterController::Hide(std::function<void()> done) {
    if (auto* footer = footerView.Get()) footer->Hide(std::move(done));
}

void CharacterFooterController::Render(const std::shared_ptr<Character>& character) {
    if (auto* footer = footerView.Get()) footer->Render(character);
}

void CharacterFooterController::OnGui(ImmediateGui& gui) {
    gui.SetButtonFontSize(DEBUG_BUTTON_FONT_SIZE);
    if (!Debugger::On(&Debugger::FOOTER_ANIM)) return;
    FooterView* footer = footerView.Get();
    // The button is called before the footer is tested, so that it is drawn even without one.
    if (gui.Button("Show") && footer) footer->Show();
    if (gui.Button("Hide") && footer) footer->Hide([] {});
    if (gui.Button("Life+1"))
        if (auto* game = GameManager::Instance)
            if (auto character = game->GetCharacter(); character && !character->Stats.empty()) {
                // Raises whichever statistic comes first in the list, so the button's label holds
                // only while life is listed first.
                CharacterStat& first = *character->Stats.front();
                first.SetValue(first.Value() + 1);
            }
}

}  // namespace bivio
