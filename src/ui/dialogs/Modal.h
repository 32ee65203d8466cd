// Makes a dialog modal: while it is up, the controls beside it (the other children of its
// parent that carry a canvas group, screens excepted) take no input. Several dialogs may be
// up at once; the controls take input again when the last of them is gone.
#pragma once

#include <vector>

#include "engine/CanvasGroup.h"
#include "engine/Component.h"

namespace bivio {

class Modal : public Behaviour {
  public:
    void OnEnable() override;
    void OnDisable() override;

  private:
    std::vector<Ref<CanvasGroup>> blocked;
};

// Kept on a group that a modal dialog blocks: how many block it, and what it was before.
class ModalBlock : public Component {
  public:
    int count = 0;
    bool interactableBefore = true;
};

}  // namespace bivio
