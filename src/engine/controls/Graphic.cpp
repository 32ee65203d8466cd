/*
 * Tweens a graphic's colour through references to it, and turns alignments into fractions.
 */
#include "engine/controls/Graphic.h"

namespace bivio {

TweenHandle TweenColor(Graphic& gr, Color to, float duration) {
    return TweenValue<Color>(
        gr.GetEngine(), &gr, [&gr] { return gr.color; }, [&gr](const Color& v) { gr.color = v; },
        to, duration);
}

TweenHandle TweenFade(Graphic& gr, float alpha, float duration) {
    return TweenValue<float>(
        gr.GetEngine(), &gr, [&gr] { return gr.color.a; },
        [&gr](const float& v) { gr.color.a = v; }, alpha, duration);
}

Vec2 AlignmentFractions(Alignment a) {
    int i = static_cast<int>(a);
    // The enum runs row by row from the top, three to a row: `Right` is 5, giving x = 2 * 0.5 = 1
    // and y = 1 - 1 * 0.5 = 0.5.
    float x = (i % 3) * 0.5f;
    float y = 1.0f - (i / 3) * 0.5f;
    return {x, y};
}

}  // namespace bivio
