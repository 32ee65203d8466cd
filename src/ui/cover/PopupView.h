// The start popup over the cover: new game, restart from the checkpoint, continue. The
// handlers are attached while the popup is active; every frame the checkpoint and continue
// buttons take clicks exactly while there is such a save. After a click the popup takes no
// other until it is shown again or the start failed, so one click starts one game. A new
// game while a reading is saved to continue asks first, since it takes that reading's place.
#pragma once

#include "base/Event.h"
#include "engine/Component.h"
#include "engine/TemplateLibrary.h"
#include "engine/controls/Button.h"

namespace bivio {

class PopupView : public Behaviour {
  public:
    Ref<Button> NewGameBtn;
    Ref<Button> CheckpointBtn;
    Ref<Button> ContinueBtn;
    // The yes/no dialog that asks before a new game replaces the saved reading; made under
    // the popup.
    Template confirmTemplate;

    static inline const std::string CONFIRM_TITLE = "Ricominciare da capo?";
    static inline const std::string CONFIRM_BODY =
        "Il segno che hai lasciato tra le pagine andrà perduto, e la storia ricomincerà "
        "dalla prima.";
    static inline const std::string CONFIRM_NO = "Torna indietro";
    static inline const std::string CONFIRM_YES = "Ricomincia";

    // Each throws std::runtime_error "Required Component Instance" without its buttons.
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

    void NewGame();
    void StartFromCheckpoint();
    void StartFromContinue();

  private:
    void Require() const;
    void AskBeforeNewGame();
    Ref<Element> confirm;
    void Refresh();
    // Runs one start unless one is under way.
    template <class F>
    void Start(F&& start);
    HandlerId newGameHandler = 0, checkpointHandler = 0, continueHandler = 0;
    HandlerId showHandler = 0;
    bool starting = false;
};

}  // namespace bivio
