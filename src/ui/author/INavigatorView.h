// The paragraph navigator's panel as its controller sees it: the drop-down of labels, the two
// columns of link buttons and the panel's place on the screen. The screen's template
// implements it; the controller decides what is shown and what a press does.
#pragma once

#include <string>
#include <vector>

#include "base/Event.h"
#include "engine/Math.h"

namespace bivio {

class INavigatorView {
  public:
    enum class Column { LEFT, RIGHT };

    virtual ~INavigatorView() = default;

    // Replaces the drop-down's options.
    virtual void SetOptions(const std::vector<std::string>& labels) = 0;
    // Sets the drop-down's caption text only: its chosen entry stays as it is.
    virtual void SetCaption(const std::string& label) = 0;
    // Replaces the link buttons of a column, one per label in order; the column's permanent
    // children (a heading) stay.
    virtual void SetLinks(Column column, const std::vector<std::string>& labels) = 0;

    // The panel's upper anchor, and its two anchors and pivot set at once.
    virtual Vec2 AnchorMax() const = 0;
    virtual void SetAnchorsAndPivot(Vec2 value) = 0;

    // Destroys the whole overlay layer that holds the panel.
    virtual void CloseLayer() = 0;

    // The reader picked an option: its text.
    virtual Event<const std::string&>& OnPicked() = 0;
    // A link button was pressed: its column and its place in it.
    virtual Event<Column, std::size_t>& OnLinkPressed() = 0;
};

}  // namespace bivio
