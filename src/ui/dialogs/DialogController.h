// The input dialog that asks the reader for a number or a text: it shows the question and the
// hint, raises `OnConfirm` once with the text exactly as typed (empty included), and closes.
// Closing without confirming raises nothing. Whether the answer is valid is the listener's.
#pragma once

#include <string>

#include "base/Event.h"
#include "engine/Component.h"
#include "session/ports/IInputDialog.h"
#include "ui/dialogs/DialogView.h"

namespace bivio {

class DialogController : public Behaviour, public IInputDialog {
  public:
    Ref<DialogView> view;

    void Awake() override;

    void Render(const std::string& title, const std::string& placeholder) override;
    Event<const std::string&>& OnConfirm() override { return onConfirm; }
    void AcceptIntegersOnly() override;
    void EmitOnConfirm(const std::string& input);
    void Close();

  private:
    Event<const std::string&> onConfirm;
    bool answered = false;
};

}  // namespace bivio
