// A text label. `text` holds the renderer's rich-text markup as written; the renderers parse
// and draw it.
#pragma once

#include <string>

#include "base/Event.h"
#include "engine/controls/Graphic.h"

namespace bivio {

class Label : public Graphic {
  public:
    Label() { color = Color::Black(); }
    std::string text;
    float fontSize = 36;
    Alignment alignment = Alignment::TopLeft;
    bool wordWrap = true;
    // Shrinks the font between these sizes so the text fits its rectangle (0: off).
    float autoSizeMin = 0, autoSizeMax = 0;
    // A click on a <link=ID> of the text, with the link's ID (raised by the renderer).
    Event<const std::string&> OnLinkClicked;
};

}  // namespace bivio
