// The animation settings of the footer's statistic views, one record shared by every view of
// a template: how far and how long a changed statistic bounces, and the colour it flashes.
#pragma once

#include "engine/Math.h"

namespace bivio {

struct StatAnimSO {
    int Vibrato = 19;
    float Elasticity = 2;
    // Seconds; the base duration of every part of the animation.
    float Duration = 0.2f;
    // UI units the view punches upwards.
    int Distance = 40;
    float Scale = 1.5f;
    // The flash colour of the icon and both labels (not set: all zero).
    Color FinalColor;
};

}  // namespace bivio
