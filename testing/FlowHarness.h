// The game flow with fake screens: each fake records what it was asked, and the dialogs, the
// dice test and the score screen answer when a test tells them to. A harness plays a fixture
// book folder (Capitolo.txt, Meta.txt, Personaggi.txt) through the real game manager and
// book controller on a headless engine.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Debugger.h"
#include "base/Event.h"
#include "engine/Engine.h"
#include "script/TextResources.h"
#include "services/MemoryPreferenceStore.h"
#include "services/PreferenceStore.h"
#include "session/BookController.h"
#include "session/GameManager.h"
#include "session/GameSession.h"
#include "session/ports/IApplication.h"
#include "session/ports/IBookPopups.h"
#include "session/ports/IBookView.h"
#include "session/ports/ICharacterFooter.h"
#include "session/ports/IHeaderController.h"
#include "session/ports/IReaderMessage.h"
#include "session/ports/IScreenManager.h"
#include "testing/TextStubs.h"

namespace bivio::test {

inline std::filesystem::path Fixture(const std::string& name) {
    return std::filesystem::path(BIVIO_FIXTURES_DIR) / name;
}

class FakeBookView : public IBookView {
  public:
    struct Rendered {
        std::string label;
        // Whether each choice could be clicked when it was drawn.
        std::vector<bool> choiceable;
    };
    std::vector<Rendered> renders;
    std::shared_ptr<Page> shown;
    Event<std::shared_ptr<Choice>> clicked;

    void Render(const Page& page) override {
        Rendered r{page.Label, {}};
        // As the real view does, each requirement is tested while the buttons are made.
        for (const auto& choice : page.Choices) r.choiceable.push_back(choice->IsChoiceable());
        renders.push_back(std::move(r));
    }
    Event<std::shared_ptr<Choice>>& OnChoiceButtonClicked() override { return clicked; }
};

class FakeHeader : public IHeaderController {
  public:
    std::vector<std::string> renders;  // "label|title"
    void Render(const Page& page, const std::string& title) override {
        renders.push_back(page.Label + "|" + title);
    }
};

// Slides at once: a hide is over as soon as it is asked for.
class FakeFooter : public ICharacterFooter {
  public:
    std::vector<std::string> renders;  // "label|character id or -|state"
    std::vector<std::string> slides;   // "show", "hide"
    bool shown = false;
    GameManager* game = nullptr;
    void Show() override {
        if (shown) return;
        shown = true;
        slides.push_back("show");
    }
    void Hide(std::function<void()> done) override {
        if (!shown) return;
        shown = false;
        slides.push_back("hide");
        done();
    }
    void Render(const std::shared_ptr<Character>& character) override {
        auto page = game->GetBookController()->CurrentPage();
        renders.push_back((page ? page->Label : "?") + "|" + (character ? character->Id() : "-") +
                          "|" + std::string(GameStateName(game->GetState())));
    }
};

class FakeInputDialog : public IInputDialog {
  public:
    std::string title, placeholder;
    Event<const std::string&> confirm;
    void Render(const std::string& t, const std::string& p) override {
        title = t;
        placeholder = p;
    }
    Event<const std::string&>& OnConfirm() override { return confirm; }
    void Confirm(const std::string& text) { confirm.Invoke(text); }
};

class FakeDice : public IMinigameDice {
  public:
    std::string name;
    std::vector<std::int32_t> numbers;  // value, reference, dice, sides, modifier
    Event<bool> end;
    void Init(const std::string& n, std::int32_t value, std::int32_t reference,
              std::int32_t numDice, std::int32_t sideDice, std::int32_t modDice) override {
        name = n;
        numbers = {value, reference, numDice, sideDice, modDice};
    }
    Event<bool>& OnEnd() override { return end; }
};

class FakeBadgePopup : public IBadgeEarned {
  public:
    std::string id, text, description;
    std::int32_t value = 0;
    void Render(const std::string& i, const std::string& t, std::int32_t v,
                const std::string& d) override {
        id = i;
        text = t;
        value = v;
        description = d;
    }
};

class FakeScore : public IScore {
  public:
    std::int32_t final = 0;
    CoupleList ranks, badges, stats;
    Event<> close;
    void Render(std::int32_t f, const CoupleList& r, const CoupleList& b,
                const CoupleList& s) override {
        final = f;
        ranks = r;
        badges = b;
        stats = s;
    }
    Event<>& OnClose() override { return close; }
};

class FakePopups : public IBookPopups {
  public:
    std::vector<std::unique_ptr<FakeInputDialog>> dialogs;
    std::vector<std::unique_ptr<FakeDice>> dice;
    std::vector<std::unique_ptr<FakeBadgePopup>> badges;
    std::vector<std::unique_ptr<FakeScore>> scores;
    IInputDialog* CreateInputDialog() override {
        return dialogs.emplace_back(std::make_unique<FakeInputDialog>()).get();
    }
    IMinigameDice* CreateMinigameDice() override {
        return dice.emplace_back(std::make_unique<FakeDice>()).get();
    }
    IBadgeEarned* CreateBadgeEarned() override {
        return badges.emplace_back(std::make_unique<FakeBadgePopup>()).get();
    }
    IScore* CreateScore() override {
        return scores.emplace_back(std::make_unique<FakeScore>()).get();
    }
};

// Every transition takes one frame.
class FakeScreens : public IScreenManager {
  public:
    std::vector<std::string> calls;
    Routine Show(std::string controlName) override {
        calls.push_back("Show " + controlName);
        co_await NextFrame{};
    }
    Routine HideAll() override {
        calls.push_back("HideAll");
        co_await NextFrame{};
    }
};

class FakeMessage : public IReaderMessage {
  public:
    std::vector<std::string> told;
    int endingReading = 0;  // messages that end the reading
    void Tell(const std::string& message, Notice kind) override {
        told.push_back(message);
        endingReading += kind == Notice::EndsReading ? 1 : 0;
    }
};

class FakeApplication : public IApplication {
  public:
    bool backKey = false;
    int quits = 0;
    Event<> quitting;
    bool BackKeyPressed() const override { return backKey; }
    void Quit() override {
        ++quits;
        quitting.Invoke();
    }
    Event<>& OnQuitting() override { return quitting; }
};

// One run of the app on a fixture book: engine, and the game session over fake screens.
class Flow {
  public:
    struct Options {
        bool screens = true;  // header, footer and screen manager
        bool boot = true;     // run the first frame (the start-up routine)
    };
    explicit Flow(const std::filesystem::path& bookDir) : Flow(bookDir, Options{}) {}
    Flow(const std::filesystem::path& bookDir, Options options)
        : resources(std::make_shared<BookFolderTexts>(bookDir)) {
        GamePorts ports{.view = &view, .popups = &popups, .message = &message};
        if (options.screens) {
            ports.header = &header;
            ports.footer = &footer;
            ports.screens = &screens;
        }
        game = &GameSession::Build(*engine.CreateRoot("GameManager"), resources, ports);
        controller = game->GetBookController();
        footer.game = game;
        game->SetApplication(&app);
        if (options.boot) Frames(1);  // the start-up routine runs in the first frame
    }
    ~Flow() { game->SetApplication(nullptr); }

    // Clicks the choice of the current paragraph whose text is `text`.
    void Click(const std::string& text) {
        auto page = controller->CurrentPage();
        ASSERT_TRUE(page) << "no current paragraph";
        for (const auto& choice : page->Choices)
            if (choice->Text == text) {
                view.clicked.Invoke(choice);
                return;
            }
        FAIL() << "no choice \"" << text << "\" on paragraph " << page->Label;
    }
    std::string Label() const {
        auto page = controller->CurrentPage();
        return page ? page->Label : "";
    }
    GameStatus& Status() { return *game->GetGameStatus(); }
    std::int32_t Stat(const std::string& name) { return Status().Character->Get(name); }
    std::int32_t Item(const std::string& id) {
        return Status().Inventory ? Status().Inventory->Get(id) : -1;
    }
    std::vector<std::string> HistoryLabels() const {
        std::vector<std::string> labels;
        for (const auto& gs : game->GetHistory().Entries()) labels.push_back(gs.CurrentLabel);
        return labels;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(1.0f / 60);
    }

    Engine engine;
    std::shared_ptr<ITextResources> resources;
    GameManager* game = nullptr;
    FakeBookView view;
    FakeHeader header;
    FakeFooter footer;
    FakePopups popups;
    FakeScreens screens;
    FakeMessage message;
    FakeApplication app;
    BookController* controller = nullptr;
};

// Every test starts with a fresh in-memory store, no switch on, no subscriber left.
class FlowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        PreferenceStore::Install(std::make_shared<MemoryPreferenceStore>());
        debugger = std::make_unique<Debugger>();
    }
    void TearDown() override {
        debugger.reset();
        StaticEvents::ResetAll();
        PreferenceStore::Install(nullptr);
    }
    std::unique_ptr<Debugger> debugger;
};

}  // namespace bivio::test
