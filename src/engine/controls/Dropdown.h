// A drop-down list of text options. `Value` is the index of the chosen option; the caption
// label (when set) shows its text. `OnValueChanged` is raised with the new index when the
// choice changes. An open list taller than the screen shows the rows that fit, from
// `ListTop`, and scrolls; opening it brings the chosen option into view.
#pragma once

#include <string>
#include <vector>

#include "base/Event.h"
#include "engine/controls/Label.h"
#include "engine/controls/Selectable.h"

namespace bivio {

class Dropdown : public Selectable {
  public:
    Event<int> OnValueChanged;
    Ref<Label> captionText;

    const std::vector<std::string>& Options() const { return options; }
    void AddOptions(const std::vector<std::string>& more);
    void ClearOptions();

    int Value() const { return value; }
    // Clamped to the options; raises `OnValueChanged` when the index changes.
    void SetValue(int index);
    void SetValueWithoutNotify(int index);
    // The text of the chosen option (empty without options).
    std::string CaptionText() const;
    // Brings the caption label in line with the chosen option.
    void RefreshShownValue();

    // The open list (drawn by the renderer while expanded).
    bool IsExpanded() const { return expanded; }
    void Show();
    void Hide() { expanded = false; }
    // The reader picks an option from the open list.
    bool Select(int index);

    // The first option the open list shows, and how many rows it shows (all of them until a
    // renderer says how many fit).
    int ListTop() const { return listTop; }
    int ListRows() const;
    // Scrolls the open list by `rows` (negative: up), within the options.
    void ScrollList(int rows);
    // The renderer tells how many rows fit on the screen; right after `Show` the chosen
    // option is then put in the middle of them.
    void FitList(int rows);

  private:
    int Clamp(int index) const;
    int ClampTop(int top) const;
    std::vector<std::string> options;
    int value = 0;
    bool expanded = false;
    int listTop = 0;
    int fitRows = 0;  // 0: not known yet
    bool revealValue = false;
};

}  // namespace bivio
