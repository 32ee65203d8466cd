#include "engine/controls/Graphic.h"

namespace bivio {

Vec2 AlignmentFractions(Alignment a) {
    int i = static_cast<int>(a);
    float x = (i % 3) * 0.5f;
    float y = 1.0f - (i / 3) * 0.5f;
    return {x, y};
}

}  // namespace bivio
