// The previewer screen's controls as its controller sees them: the buttons (by what they do),
// the remember toggle, the three result buttons with their colour and text, the version text
// and the panel of the message list. The screen's template implements it.
#pragma once

#include <string>

#include "author/Previewer.h"
#include "base/Event.h"
#include "engine/Math.h"

namespace bivio {

class IValidatorPanel;

enum class PreviewerButton {
    FROM_DIR,
    RELOAD,
    CHAPTER,
    CHARACTER,
    META,
    CHAPTER_VALIDATOR,
    CHARACTER_VALIDATOR,
    META_VALIDATOR,
    PREVIEW,
};

class IPreviewerView {
  public:
    virtual ~IPreviewerView() = default;

    virtual Event<PreviewerButton>& OnClicked() = 0;
    // The remember toggle, switched by the author.
    virtual Event<bool>& OnToggleChanged() = 0;
    // Sets the toggle without raising OnToggleChanged.
    virtual void SetToggle(bool on) = 0;
    virtual void SetUsable(PreviewerButton button, bool usable) = 0;
    // The result button of a file: its background colour and its text.
    virtual void SetResult(BookFile file, Color background, const std::string& text) = 0;
    virtual void SetVersionText(const std::string& text) = 0;
    // Activates the message list's panel object and gives its panel.
    virtual IValidatorPanel& ActivateValidatorPanel() = 0;
};

}  // namespace bivio
