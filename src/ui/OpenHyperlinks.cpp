/*
 * Subscribes to the label's link clicks while enabled and hands each non-empty link to the opener.
 */
#include "ui/OpenHyperlinks.h"

#include "ui/UrlOpener.h"

namespace bivio {

void OpenHyperlinks::OnEnable() {
    if (!text) text = GetComponent<Label>();
    if (auto* label = text.Get()) {
        clicked = label->OnLinkClicked.Add([this](const std::string& link) { Open(link); });
        // Kept apart from `text`, which may be reassigned before `OnDisable` has to remove the
        // handler.
        listened = label;
    }
}

void OpenHyperlinks::OnDisable() {
    if (auto* label = listened.Get()) label->OnLinkClicked.Remove(clicked);
    listened.Reset();
}

void OpenHyperlinks::Open(const std::string& link) {
    if (link.empty()) return;
    (opener ? *opener : IUrlOpener::Current()).Open(link);
}

}  // namespace bivio
