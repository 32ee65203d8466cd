/*
 * Gives the element its picture's size, or leaves it unchanged without one.
 */
#include "engine/controls/Image.h"

#include "engine/Element.h"

namespace bivio {

void Image::SetNativeSize() {
    if (!picture) return;
    GetElement().SetSize(picture->NativeSize());
}

}  // namespace bivio
