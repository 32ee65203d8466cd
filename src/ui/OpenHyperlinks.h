// Makes the links of a rich text clickable: a click on a <link=ADDRESS> of the label (the
// window finds the link under the pointer; text mode numbers the links) opens ADDRESS through
// the address opener. A click outside every link does nothing.
#pragma once

#include <string>

#include "base/Event.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/controls/Label.h"

namespace bivio {

class IUrlOpener;

class OpenHyperlinks : public Behaviour {
  public:
    // The text area; the label on this element unless set before it is enabled.
    Ref<Label> text;
    // Where links open; the process's opener if unset.
    IUrlOpener* opener = nullptr;

    void OnEnable() override;
    void OnDisable() override;

    void Open(const std::string& link);

  private:
    Ref<Label> listened;
    HandlerId clicked = 0;
};

}  // namespace bivio
