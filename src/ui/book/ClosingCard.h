// The card that closes a story, over the dimmed ending paragraph: "Fine", whether the ending is
// a good or a bitter one, and how many of the book's endings the reader has reached. Its one
// button raises `OnClose` once (the cover comes back) and takes the card away.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/controls/Button.h"
#include "engine/controls/Label.h"
#include "session/ports/IClosingCard.h"

namespace bivio {

class ClosingCard : public Behaviour, public IClosingCard {
  public:
    static inline const std::string TITLE = "Fine";
    static inline const std::string POSITIVE = "Un lieto fine.";
    static inline const std::string NEGATIVE = "Un finale amaro.";
    static inline const std::string BUTTON = "Torna alla copertina";

    Ref<Label> TitleTxt;
    Ref<Label> KindTxt;
    Ref<Label> CountTxt;
    Ref<Button> CloseBtn;

    void Start() override;
    void Render(bool positive, int reached, int endings) override;
    Event<>& OnClose() override { return onClose; }
    void Close();

    // "Hai raggiunto 2 finali su 10 di questo libro.", and the like.
    static std::string CountText(int reached, int endings);

  private:
    Event<> onClose;
    bool closed = false;
};

}  // namespace bivio
