// The immediate-mode debug overlay that behaviours draw in `OnGui`: each pass the code asks
// for its widgets again, and a button reports whether it was pressed since the last pass.
// The windowed renderer backs it with Dear ImGui; `RecordingGui` is the headless one.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace bivio {

class ImmediateGui {
  public:
    virtual ~ImmediateGui() = default;
    virtual void BeginPass() {}
    virtual void EndPass() {}
    // Font size of the overlay's button style.
    virtual void SetButtonFontSize(int size) = 0;
    // Draws a button; true when it was pressed.
    virtual bool Button(std::string_view label) = 0;
    virtual void Label(std::string_view text) = 0;
    // A press waiting for its button's next pass (frames with one are never skipped).
    virtual bool HasPendingPress() const { return false; }
};

// Records what each pass drew; a press queued with `Press` is reported by the next pass that
// draws a button with that label.
class RecordingGui : public ImmediateGui {
  public:
    void BeginPass() override;
    void SetButtonFontSize(int size) override { buttonFontSize = size; }
    bool Button(std::string_view label) override;
    void Label(std::string_view text) override { labels.emplace_back(text); }

    void Press(std::string label) { pressed.push_back(std::move(label)); }
    bool HasPendingPress() const override { return !pressed.empty(); }

    // What the last pass drew.
    std::vector<std::string> buttons;
    std::vector<std::string> labels;
    int buttonFontSize = 0;
    int passes = 0;

  private:
    std::vector<std::string> pressed;
};

}  // namespace bivio
