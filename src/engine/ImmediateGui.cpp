/*
 * Records what a pass draws and answers each queued press once: a label pressed twice needs two
 * draws of its button.
 */
#include "engine/ImmediateGui.h"

#include <algorithm>

namespace bivio {

void RecordingGui::BeginPass() {
    buttons.clear();
    labels.clear();
    ++passes;
}

bool RecordingGui::Button(std::string_view label) {
    buttons.emplace_back(label);
    auto it = std::find(pressed.begin(), pressed.end(), label);
    if (it == pressed.end()) return false;
    pressed.erase(it);
    return true;
}

}  // namespace bivio
