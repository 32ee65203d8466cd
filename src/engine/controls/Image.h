// A picture slot: shows `picture` tinted by `color`; a filled image shows only `fillAmount`
// (0 to 1) of it, as the countdown overlay does. Without a picture it draws its colour.
#pragma once

#include <algorithm>

#include "engine/Picture.h"
#include "engine/controls/Graphic.h"

namespace bivio {

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

class Image : public Graphic {
  public:
    PictureRef picture;
    FillMethod fillMethod = FillMethod::None;
    bool preserveAspect = false;

    float FillAmount() const { return fillAmount; }
    void SetFillAmount(float f) { fillAmount = std::clamp(f, 0.0f, 1.0f); }
    // Sizes the element to the picture's own size (nothing without a picture).
    void SetNativeSize();

  private:
    float fillAmount = 1;
};

}  // namespace bivio
