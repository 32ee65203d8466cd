/*
 * Fills the labels of the end-of-story card and reports its closing to the subscribers a single
 * time.
 */
#include "ui/book/ClosingCard.h"

#include <algorithm>

#include "engine/Element.h"

namespace bivio {

void ClosingCard::Start() {
    if (auto* b = CloseBtn.Get()) b->OnClick.Add([this] { Close(); });
}

std::string ClosingCard::CountText(int reached, int endings) {
    // A total below the count is raised to it: 3 reached of 2 reads as all 3.
    endings = std::max(endings, reached);
    if (endings <= 1) return "Era l'unico finale di questo libro.";
    if (reached >= endings)
        return "Hai raggiunto tutti i " + std::to_string(endings) + " finali di questo libro.";
    return "Hai raggiunto " + std::to_string(reached) + (reached == 1 ? " finale" : " finali") +
           " su " + std::to_string(endings) + " di questo libro.";
}

void ClosingCard::Render(bool positive, int reached, int endings) {
    if (auto* l = TitleTxt.Get()) l->text = TITLE;
    if (auto* l = KindTxt.Get()) l->text = positive ? POSITIVE : NEGATIVE;
    if (auto* l = CountTxt.Get()) l->text = CountText(reached, endings);
}

void ClosingCard::Close() {
    if (closed) return;
    // Set before the event, so that a subscriber calling `Close` again returns at once.
    closed = true;
    if (onClose.HasSubscribers()) onClose.Invoke();
    GetElement().Destroy();
}

}  // namespace bivio
