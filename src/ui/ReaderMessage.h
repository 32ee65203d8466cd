// Tells the reader, over every screen, that something went wrong: a book that cannot be read,
// a paragraph that cannot be entered, a game that cannot be started or saved. A paragraph
// that cannot be entered ends the reading: when the reader has read the message the game is
// kept to continue (at the paragraph still shown) and the cover comes back.
#pragma once

#include <string>

#include "game/IReaderMessage.h"
#include "platform/Component.h"
#include "platform/TemplateLibrary.h"

namespace bivio {

class MessageDialog;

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

    void Tell(const std::string& message, bool endsReading = false) override;
    // The notices still open.
    int Open() const;

  private:
    void ReturnToCover();
};

}  // namespace bivio
