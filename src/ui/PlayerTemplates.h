// The UI templates of the player, built in code: the splash, the cover with its popup and the
// book screen with its parts (choice button, statistic view) and dialogs (input, yes/no,
// message), the dice test and the score screen, and the simple badge notice the book uses
// while the app has no badge popup of its own. `RegisterAll` also registers the screen
// layer's templates.
#pragma once

#include "platform/TemplateLibrary.h"

namespace bivio {

namespace PlayerTemplates {
inline constexpr const char* CHOICE_BUTTON = "ChoiceButton";
inline constexpr const char* STAT_VIEW = "StatView";
inline constexpr const char* INPUT_DIALOG = "InputDialog";
inline constexpr const char* YES_NO_DIALOG = "YesNoDialog";
inline constexpr const char* MESSAGE_DIALOG = "MessageDialog";
// The badge popup registers under BADGE_EARNED once it exists; until then BADGE_NOTICE
// stands in.
inline constexpr const char* MINIGAME_DICE = "MinigameDice";
inline constexpr const char* BADGE_EARNED = "BadgeEarned";
inline constexpr const char* SCORE = "Score";
inline constexpr const char* BADGE_NOTICE = "BadgeNotice";
// The reader's messages, on their own root.
inline constexpr const char* READER_MESSAGE = "ReaderMessage";

// The player's templates first, so that they are the screens' content; then the screen
// manager's, the sound service's and the previewer's. A name already registered keeps its
// first template.
void RegisterAll(TemplateLibrary& library);

void RegisterBook(TemplateLibrary& library);
void RegisterDialogs(TemplateLibrary& library);
void RegisterCover(TemplateLibrary& library);
void RegisterDice(TemplateLibrary& library);
void RegisterScore(TemplateLibrary& library);
}  // namespace PlayerTemplates

}  // namespace bivio
