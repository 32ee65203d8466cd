// Tells the reader, over every screen, that something went wrong: a book that cannot be read,
// a paragraph that cannot be entered, a game that cannot be started or saved. A paragraph
// that cannot be entered ends the reading: when the reader has read the message the game is
// kept to continue (at the paragraph still shown) and the cover comes back.
//
// A notice belongs to the screen it is shown over (the topmost one that is on): when that
// screen is hidden, the reader has moved on and the notice goes unanswered. A message that is
// on screen already is not shown a second time.
#pragma once

#include <string>
#include <vector>

#include "base/Event.h"
#include "engine/Component.h"
#include "engine/TemplateLibrary.h"
#include "session/ports/IReaderMessage.h"

namespace bivio {

class MessageDialog;
class UIController;
class UIManager;

class ReaderMessage : public Behaviour, public IReaderMessage {
  public:
    static ReaderMessage* Instance;

    static inline const std::string TITLE = "Attenzione";
    static inline const std::string OK = "Ho capito";
    static inline const std::string TO_COVER = "Torna alla copertina";

    // The notice (carries a MessageDialog).
    Template messageTemplate;

    void Awake() override;
    void OnDestroy() override;

    void Tell(const std::string& message, Notice kind = Notice::OnScreen) override;
    void Withdraw(const std::string& message) override;
    // A notice that something went as asked ("Link copiato"), under `title`, until it is read
    // or its screen goes.
    void Inform(const std::string& title, const std::string& message);
    // The notices still open.
    int Open() const;

  private:
    struct Shown {
        Ref<MessageDialog> dialog;
        std::string message;
        // None when no screen was on.
        Ref<UIController> over;
    };

    void Show(const std::string& title, const std::string& message, const std::string& button,
              Notice kind);
    void ReturnToCover();
    // Follows the screens' hides (once per screen manager).
    void Listen();
    void StopListening();
    void DismissOver(const UIController& screen);

    std::vector<Shown> notices;
    Ref<UIManager> manager;
    HandlerId beforeHide = 0;
    HandlerId afterHide = 0;
};

}  // namespace bivio
