/*
 * Passes the picture's native size on to the element holding the image.
 */
#include "platform/Image.h"

#include "platform/Element.h"

namespace bivio {

void Image::SetNativeSize() {
    if (!picture) return;
    GetElement().SetSize(picture->NativeSize());
}

}  // namespace bivio
