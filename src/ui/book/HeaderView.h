// The book screen's header: the book title, and the "safe area" marker that is drawn only on
// checkpoint paragraphs (with the checkpoint sound at every such render).
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/controls/Label.h"
#include "model/Page.h"

namespace bivio {

class HeaderView : public Behaviour {
  public:
    static inline const std::string CHECKPOINT_TEXT = "<color=#f4d993>Area Sicura</color>";

    Ref<Label> TitleText;
    Ref<Label> InfoText;

    void Render(const Page& page, const std::string& title);
    void SetTitle(const std::string& title);
    void SetInfo(const Page& page);
};

}  // namespace bivio
