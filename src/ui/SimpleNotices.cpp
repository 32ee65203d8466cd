/*
 * Shows a newly earned badge in the one-button dialog found on its own element, then plays the
 * badge sound; without a dialog the sound still plays.
 */
#include "ui/SimpleNotices.h"

#include "platform/Element.h"
#include "ui/AudioManager.h"
#include "ui/MessageDialog.h"

namespace bivio {

void BadgeNotice::Render(const std::string&, const std::string& text, std::int32_t,
                         const std::string& description) {
    if (auto* dialog = GetComponent<MessageDialog>())
        dialog->Render("Nuovo distintivo",
                       "<b>" + text + "</b>" + (description.empty() ? "" : "\n\n" + description),
                       "Continua");
    if (AudioManager::Instance) AudioManager::Instance->PlayBadge();
}

}  // namespace bivio
