/*
 * Writes a page's title and checkpoint marker into two labels, either of which may be unset.
 */
#include "ui/book/HeaderView.h"

#include "ui/AudioManager.h"

namespace bivio {

void HeaderView::Render(const Page& page, const std::string& title) {
    SetTitle(title);
    SetInfo(page);
}

void HeaderView::SetTitle(const std::string& title) {
    if (auto* label = TitleText.Get()) label->text = title;
}

void HeaderView::SetInfo(const Page& page) {
    auto* label = InfoText.Get();
    if (label) label->SetEnabled(page.IsCheckpoint);
    if (!page.IsCheckpoint) return;
    if (label) label->text = CHECKPOINT_TEXT;
    // Does not depend on the label: a checkpoint sounds even without `InfoText`.
    if (AudioManager::Instance) AudioManager::Instance->PlayCheckpoint();
}

}  // namespace bivio
