// The UI templates of the player, built in code: the splash, the cover with its popup and the
// new-title popup, the book screen with its parts (choice button, statistic view), dialogs
// (input, yes/no, message), the character sheet's pages, the inventory and badge panels and
// the badge popup, the settings panel with the credits, the dice test, the score screen, and
// the author's previewer screen and navigator.
// `RegisterAll` also registers the screen layer's templates.
#pragma once

#include "engine/TemplateLibrary.h"

namespace bivio {

namespace PlayerTemplates {
inline constexpr const char* CHOICE_BUTTON = "ChoiceButton";
inline constexpr const char* STAT_VIEW = "StatView";
inline constexpr const char* INPUT_DIALOG = "InputDialog";
inline constexpr const char* YES_NO_DIALOG = "YesNoDialog";
inline constexpr const char* MESSAGE_DIALOG = "MessageDialog";
inline constexpr const char* MINIGAME_DICE = "MinigameDice";
inline constexpr const char* BADGE_EARNED = "BadgeEarned";
inline constexpr const char* SCORE = "Score";
// The card that closes a story before the cover.
inline constexpr const char* CLOSING_CARD = "ClosingCard";
// The character sheet's pages and the panels they lead to, with their items.
inline constexpr const char* CHARACTER_SHEET_STATS = "CharacterSheetStats";
inline constexpr const char* CHARACTER_SHEET_BIO = "CharacterSheetBio";
inline constexpr const char* INVENTORY_PANEL = "Inventory";
inline constexpr const char* BADGE_PANEL = "BadgePanel";
inline constexpr const char* STAT_ITEM = "StatItem";
inline constexpr const char* EXTRA_BUTTON = "ExtraButton";
inline constexpr const char* SIMPLE_ITEM = "SimpleItem";
inline constexpr const char* BADGE_ITEM = "BadgeItem";
// The settings panel over the book screen, and the credits it opens.
inline constexpr const char* SETTINGS = "Settings";
inline constexpr const char* CREDITS = "Credits";
// The author's previewer screen (the content of the "Previewer" screen), the app's own folder
// and file picker, and the paragraph navigator over the book with its link button.
inline constexpr const char* PREVIEWER_SCREEN = "Previewer";
inline constexpr const char* IN_APP_PICKER = "InAppPicker";
inline constexpr const char* NAVIGATOR = "Navigator";
inline constexpr const char* NAVIGATOR_LINK = "NavigatorLink";
// The cover's announcement of a new title.
inline constexpr const char* NEW_TITLE_POPUP = "NewTitlePopup";
// The reader's messages, on their own root.
inline constexpr const char* READER_MESSAGE = "ReaderMessage";

// The player's templates first, so that they are the screens' content; then the screen
// manager's, the sound service's and the previewer's. A name already registered keeps its
// first template.
void RegisterAll(TemplateLibrary& library);

void RegisterBook(TemplateLibrary& library);
void RegisterDialogs(TemplateLibrary& library);
void RegisterSheets(TemplateLibrary& library);
void RegisterSettings(TemplateLibrary& library);
void RegisterCover(TemplateLibrary& library);
void RegisterDice(TemplateLibrary& library);
void RegisterScore(TemplateLibrary& library);
void RegisterPreviewer(TemplateLibrary& library);
void RegisterNavigator(TemplateLibrary& library);
}  // namespace PlayerTemplates

}  // namespace bivio
