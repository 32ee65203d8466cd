/*
 * Turns a validator's messages into rich text and a clicked link back into a paragraph of the
 * running game. Render writes the text and fills the list of targets together, and Follow reads
 * that list, so a link is good only for the latest Render. The constructor hooks up the panel and
 * leaves it hidden; Render does not show it, Show does.
 */
#include "ui/author/ValidatorView.h"

#include <charconv>

#include "base/Log.h"
#include "session/BookController.h"
#include "session/GameManager.h"

namespace bivio {

namespace {

// The level in the reader's words and the colour the list gives it.
const char* LevelWord(Level level) {
    switch (level) {
        case Level::ERROR:
            return "<color=#D32F2F><b>Errore</b></color>";
        case Level::WARNING:
            return "<color=#E07000><b>Avviso</b></color>";
        case Level::INFO:
            return "<color=#546E7A><b>Nota</b></color>";
    }
    return "";
}

}  // namespace

ValidatorView::ValidatorView(IValidatorPanel& p) : panel(p) {
    std::weak_ptr<char> token = alive;
    panel.OnCloseClicked().Add([this, token] {
        if (token.lock()) Hide();
    });
    panel.OnLinkClicked().Add([this, token](const std::string& link) {
        if (!token.lock()) return;
        std::size_t index = 0;
        auto [end, ec] = std::from_chars(link.data(), link.data() + link.size(), index);
        // The whole link must be a number: "12" is followed, while "12a" or an empty link is
        // ignored.
        if (ec == std::errc() && end == link.data() + link.size()) Follow(index);
    });
    Hide();
    panel.SetText(NO_INFO);
}

void ValidatorView::Show() {
    panel.SetVisible(true);
}

void ValidatorView::Hide() {
    panel.SetVisible(false);
}

std::string ValidatorView::ParagraphAt(const PageMap& pages, int line) {
    if (line <= 0) return {};
    const Page* best = nullptr;
    for (const auto& [label, page] : pages)
        if (page && !page->Label.empty() && page->SourceLine > 0 && page->SourceLine <= line &&
            (!best || page->SourceLine > best->SourceLine))
            best = page.get();
    return best ? best->Label : std::string();
}

std::string ValidatorView::Line(const ValidatorMessage& message, const std::string& link) {
    std::string where =
        message.Line() > 0 ? "riga " + std::to_string(message.Line()) : std::string();
    if (!where.empty() && !link.empty()) where = "<link=" + link + ">" + where + "</link>";
    std::string out = LevelWord(message.GetLevel());
    if (!where.empty()) out += " " + where;
    return out + ": " + message.Text();
}

void ValidatorView::Render(const Validator& validator, BookFile file, const PageMap* pages) {
    targets.clear();
    std::string text;
    for (const auto& message : validator.Messages()) {
        std::string target = file == BookFile::CHAPTER && pages
                                 ? ParagraphAt(*pages, message.Line())
                                 : std::string();
        // The link is the message's index, taken before its target is pushed. Messages without a
        // paragraph push an empty target too, so the numbers stay in step with the list.
        const std::string link = target.empty() ? "" : std::to_string(targets.size());
        text += Line(message, link) + "\n\n";
        targets.push_back(std::move(target));
    }
    panel.SetText(text);
}

bool ValidatorView::Follow(std::size_t index, GameManager* game) {
    if (index >= targets.size() || targets[index].empty()) return false;
    if (!game) game = GameManager::Instance;
    BookController* controller = game ? game->GetBookController() : nullptr;
    const PageMap* playing = controller ? controller->Pages() : nullptr;
    const std::string& label = targets[index];
    // A controller was reached through the game, so once pages are found the game is not null and
    // its state can be read.
    if (!playing || game->GetState() != GameState::STARTED || !playing->contains(label)) {
        Log::Info("The paragraph {} is not in a running game", label);
        return false;
    }
    return controller->SetPage(label);
}

}  // namespace bivio
