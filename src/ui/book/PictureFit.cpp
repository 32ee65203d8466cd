/*
 * Works out the slot's preferred height again at every frame, so that a picture set or taken away
 * is followed without a call from whoever did it.
 */
#include "ui/book/PictureFit.h"

#include <algorithm>

#include "engine/Element.h"
#include "engine/controls/Image.h"
#include "engine/controls/LayoutGroup.h"

namespace bivio {

void PictureFit::Update() {
    Fit();
}

void PictureFit::Fit() {
    Element& e = GetElement();
    auto* image = e.GetComponent<Image>();
    if (!image) return;
    auto* hint = e.GetComponent<LayoutElement>();
    if (!hint) hint = e.AddComponent<LayoutElement>();
    const Picture* picture = image->picture.get();
    // An empty rectangle counts as no picture, which also keeps the division below from dividing
    // by zero.
    bool shown = picture && picture->rect.width > 0 && picture->rect.height > 0;
    image->color.a = shown ? 1.0f : 0.0f;
    hint->ignoreLayout = !shown;
    if (!shown) return;
    // The column is the parent's width inside its padding (its layout sets ours to that).
    float width = e.Size().x;
    if (Element* parent = e.Parent())
        if (auto* group = parent->GetComponent<HorizontalOrVerticalLayoutGroup>())
            width = parent->Size().x - group->padding.left - group->padding.right;
    // In a column 600 wide, an 800 x 400 picture gets 300; a 400 x 800 one would need 1200 and
    // stops at 900.
    hint->preferredHeight = std::min(maxHeight, width * picture->rect.height / picture->rect.width);
}

}  // namespace bivio
