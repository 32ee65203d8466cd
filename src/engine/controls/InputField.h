// A one-line text input. The renderer draws `Text()` in `textComponent` (when set) and shows
// `placeholder` while the text is empty. Typing goes through `Type`/`Backspace`, which keep to
// the content type and the character limit; `Submit` is the Enter key.
#pragma once

#include <string>
#include <string_view>

#include "base/Event.h"
#include "engine/controls/Label.h"
#include "engine/controls/Selectable.h"

namespace bivio {

enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric, Password };

class InputField : public Selectable {
  public:
    Event<const std::string&> OnValueChanged;
    Event<const std::string&> OnSubmit;
    Event<const std::string&> OnEndEdit;
    Ref<Label> textComponent;
    Ref<Label> placeholder;
    ContentType contentType = ContentType::Standard;
    // Most characters (code points) the field takes; 0 for no limit.
    int characterLimit = 0;
    bool focused = false;

    const std::string& Text() const { return text; }
    void SetText(std::string value);
    void SetTextWithoutNotify(std::string value);
    bool ShowsPlaceholder() const { return text.empty(); }

    // Typed UTF-8 text; characters the content type refuses are dropped.
    void Type(std::string_view typed);
    void Backspace();
    void Submit();

  private:
    void Refresh();
    std::string text;
};

}  // namespace bivio
