// The paragraph on the book screen: a picture above, the text, a picture below and one button
// per choice. A passive view: `Render` draws the page it is given, a click raises
// `OnChoiceButtonClicked` with the choice; what the click leads to is the controller's.
#pragma once

#include <memory>
#include <string>

#include "base/Event.h"
#include "engine/Component.h"
#include "engine/Element.h"
#include "engine/Routine.h"
#include "engine/TemplateLibrary.h"
#include "engine/controls/Image.h"
#include "engine/controls/Label.h"
#include "engine/controls/ScrollArea.h"
#include "model/Choice.h"
#include "model/Page.h"
#include "session/ports/IBookView.h"

namespace bivio {

class BookView : public Behaviour, public IBookView {
  public:
    static inline const std::string PLACEHOLDER_PATH = "_Common/Pix/placeholder";

    Ref<Label> BookText;
    Ref<Image> ImageUp;
    Ref<Image> ImageDown;
    // Parent of the choice buttons; hidden while the paragraph has no choices.
    Ref<Element> ChoicesContainer;
    // A button with a rich-text label in its hierarchy and a `Cooldown` on itself.
    Template choiceButtonTemplate;
    // The scroll area of the book content: the first among the view's descendants.
    Ref<ScrollArea> scrollRect;

    void Awake() override;

    // Pictures, text, one button per choice, then a scroll to the top once the frame ends.
    void Render(const Page& page) override;
    Event<std::shared_ptr<Choice>>& OnChoiceButtonClicked() override { return choiceButtonClicked; }
    Routine ScrollToTop();

  private:
    void SetPicture(Image* slot, const Boxed<Pix>& pix);
    void RenderChoices(const Page& page);
    Event<std::shared_ptr<Choice>> choiceButtonClicked;
};

}  // namespace bivio
