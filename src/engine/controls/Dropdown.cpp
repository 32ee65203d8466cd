/*
 * Keeps the chosen index and the scroll position of the open list within the options. Changes of
 * the choice end in the caption refresh, and only `SetValue` raises the event. Opening the list
 * asks for the choice to be revealed, which the next `FitList` does once.
 */
#include "engine/controls/Dropdown.h"

#include <algorithm>

namespace bivio {

void Dropdown::AddOptions(const std::vector<std::string>& more) {
    options.insert(options.end(), more.begin(), more.end());
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options.clear();
    value = 0;
    listTop = 0;
    RefreshShownValue();
}

int Dropdown::Clamp(int index) const {
    if (options.empty()) return 0;
    return std::clamp(index, 0, static_cast<int>(options.size()) - 1);
}

// Clamped before comparing: with three options, 7 becomes 2, and nothing is raised if 2 is already
// chosen.
void Dropdown::SetValue(int index) {
    index = Clamp(index);
    if (index == value) return;
    value = index;
    RefreshShownValue();
    OnValueChanged.Invoke(value);
}

void Dropdown::SetValueWithoutNotify(int index) {
    value = Clamp(index);
    RefreshShownValue();
}

std::string Dropdown::CaptionText() const {
    if (options.empty()) return {};
    return options[static_cast<std::size_t>(value)];
}

void Dropdown::RefreshShownValue() {
    if (auto* l = captionText.Get()) l->text = CaptionText();
}

void Dropdown::Show() {
    if (!TakesInput()) return;
    expanded = true;
    revealValue = true;
    if (fitRows > 0) FitList(fitRows);
}

int Dropdown::ListRows() const {
    const int all = static_cast<int>(options.size());
    return fitRows > 0 ? std::min(fitRows, all) : all;
}

int Dropdown::ClampTop(int top) const {
    return std::clamp(top, 0, std::max(0, static_cast<int>(options.size()) - ListRows()));
}

void Dropdown::ScrollList(int rows) {
    listTop = ClampTop(listTop + rows);
}

void Dropdown::FitList(int rows) {
    fitRows = std::max(1, rows);
    if (revealValue) {
        revealValue = false;
        // With 20 options, 5 rows and option 10 chosen, the top is 10 - 2 = 8, so rows 8 to 12
        // show. Option 1 gives -1, clamped to 0.
        listTop = ClampTop(value - ListRows() / 2);
        return;
    }
    listTop = ClampTop(listTop);
}

bool Dropdown::Select(int index) {
    if (!TakesInput() || index < 0 || index >= static_cast<int>(options.size())) return false;
    // Closed before the value changes, so listeners find the list already shut.
    expanded = false;
    SetValue(index);
    return true;
}

}  // namespace bivio
