// A drop-down list of text options. `Value` is the index of the chosen option; the caption
// label (when set) shows its text. `OnValueChanged` is raised with the new index when the
// choice changes.
#pragma once

#include <string>
#include <vector>

#include "platform/Event.h"
#include "platform/Label.h"
#include "platform/Selectable.h"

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

  private:
    int Clamp(int index) const;
    std::vector<std::string> options;
    int value = 0;
    bool expanded = false;
};

}  // namespace bivio
