// The list of one file's messages on the previewer screen: each message with its level and
// its line, in list order. A chapter message on a line of some paragraph is a link: clicking
// it takes the running game to that paragraph, with the whole page change. It draws on the
// panel of the screen's template (IValidatorPanel).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "author/Previewer.h"
#include "base/Event.h"
#include "model/Book.h"
#include "model/Validator.h"

namespace bivio {

class GameManager;

class IValidatorPanel {
  public:
    virtual ~IValidatorPanel() = default;
    virtual void SetVisible(bool visible) = 0;
    // The rich text of the list; its links carry the message's place in the list.
    virtual void SetText(const std::string& richText) = 0;
    virtual Event<>& OnCloseClicked() = 0;
    virtual Event<const std::string&>& OnLinkClicked() = 0;
};

class ValidatorView {
  public:
    static inline const std::string NO_INFO = "No info...";

    // Wires the close button to Hide, hides the panel and shows "No info...".
    explicit ValidatorView(IValidatorPanel& panel);
    ValidatorView(const ValidatorView&) = delete;
    ValidatorView& operator=(const ValidatorView&) = delete;

    void Show();
    void Hide();
    // The messages of `file`'s validator; `pages` is the chapter they were found in (for the
    // links of a chapter's messages), none when there is no chapter.
    void Render(const Validator& validator, BookFile file, const PageMap* pages);
    // A click on the link of message `index`: the paragraph it lies in, entered in the
    // running game (GameManager::Instance when `game` is none) when that game has it.
    // True when the game went there.
    bool Follow(std::size_t index, GameManager* game = nullptr);

    // The label of the paragraph a chapter line lies in; empty for a line before the first
    // label or without a paragraph.
    static std::string ParagraphAt(const PageMap& pages, int line);
    // One message as the list shows it.
    static std::string Line(const ValidatorMessage& message, const std::string& link);

  private:
    IValidatorPanel& panel;
    // The paragraph of each message shown, empty for a message without one.
    std::vector<std::string> targets;
    // The panel's handlers are left in it (it may go first); they do nothing once this is gone.
    std::shared_ptr<char> alive = std::make_shared<char>();
};

}  // namespace bivio
