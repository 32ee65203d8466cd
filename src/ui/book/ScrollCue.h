// Where the reader is in a long page: a thin bar at the page's right edge that shows the
// part in view and fades once the page stops moving, and a cue at the bottom while the page
// goes on below what is shown. Both keep above the footer while it is shown, and neither
// takes the pointer. On the main scroll area, whatever it shows (the paragraph or a panel).
#pragma once

#include "engine/CanvasGroup.h"
#include "engine/Component.h"
#include "engine/Element.h"
#include "engine/controls/ScrollArea.h"

namespace bivio {

class ScrollCue : public Behaviour {
  public:
    // Seconds the bar stays after the page last moved, then the seconds it takes to fade.
    static constexpr float HOLD_SECONDS = 1.2f;
    static constexpr float FADE_SECONDS = 0.6f;
    // The shortest the bar's thumb gets, in UI units.
    static constexpr float MIN_THUMB = 80;

    Ref<ScrollArea> area;
    Ref<Element> thumb;
    Ref<CanvasGroup> bar;
    Ref<CanvasGroup> cue;
    // The footer, which covers the page's lower part while shown.
    Ref<Element> footer;
    // Room at the end of the content with nothing in it (kept for the footer): the page
    // goes on below only while more than that is out of sight.
    float blankAtEnd = 0;
    // The thumb's distance from the page's right edge.
    float margin = 10;

    void Update() override;
    // Whether the cue says that the page goes on below.
    bool ShowsMore() const { return more; }

  private:
    float Lift() const;
    float lastPosition = -1;
    float lastOverflow = -1;
    double movedAt = -1e9;
    bool more = false;
};

}  // namespace bivio
