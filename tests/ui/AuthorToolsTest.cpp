// The author's tools in the player's real scene: the settings panel's entries (shown for a book
// played from its author's folder only), the previewer screen they open with the game saved
// first, its template under its controller (the folder remembered from the last run read at
// start, the result buttons' colours, texts and usability, the message list whose line link
// takes the running game to the paragraph), and the navigator floating over the screens.
#include <gtest/gtest.h>

#include <filesystem>

#include "PlayerHarness.h"
#include "author/Previewer.h"
#include "base/Log.h"
#include "engine/Canvas.h"
#include "engine/controls/Dropdown.h"
#include "engine/controls/Image.h"
#include "services/EngineServices.h"
#include "services/InAppPicker.h"
#include "session/BookController.h"
#include "testing/TempDir.h"
#include "ui/PlayerTemplates.h"
#include "ui/author/Navigator.h"
#include "ui/author/PickerPanel.h"
#include "ui/author/PreviewerController.h"
#include "ui/author/PreviewerView.h"

using namespace bivio;
using namespace bivio::test;
namespace fs = std::filesystem;

namespace {

void OpenMenu(Player& p) {
    ASSERT_TRUE(p.Click("Menu"));
    p.Frames(2);
}

PreviewerView& Screen(Player& p) {
    return *p.Screen("Previewer")->GetComponent<PreviewerView>();
}

}  // namespace

TEST(AuthorTools, TheEntriesAreForABookPlayedFromItsAuthorsFolder) {
    LogCapture quiet;
    {
        Player p;
        p.NewGame();
        OpenMenu(p);
        EXPECT_TRUE(p.FindButton("Anteprima del libro"));
        EXPECT_TRUE(p.FindButton("Navigatore dei paragrafi"));
    }
    // The app's own book: no author's tools.
    TempDir app;
    fs::copy(Fixture("reader-app"), app.path, fs::copy_options::recursive);
    fs::copy(Fixture("reader-book"), app / "Book", fs::copy_options::recursive);
    Player p("reader-book", nullptr, false);
    auto resources = std::make_shared<Resources>(app.path);
    resources->SetBookFolder(app / "Book");
    SetResources(*p.engine, resources);
    p.scene = PlayerScene::Build(*p.engine);
    p.NewGame();
    OpenMenu(p);
    EXPECT_TRUE(p.FindButton("Crediti"));
    EXPECT_FALSE(p.FindButton("Anteprima del libro"));
    EXPECT_FALSE(p.FindButton("Navigatore dei paragrafi"));
}

TEST(AuthorTools, ThePreviewerEntrySavesTheGameAndShowsTheScreen) {
    LogCapture quiet;
    Player p;
    p.NewGame();
    // The reading is saved as it goes; the entry saves it again.
    p.prefs->DeleteKey(GameManager::CONTINUE_KEY);
    OpenMenu(p);
    ASSERT_TRUE(p.Click("Anteprima del libro"));
    p.Seconds(3);
    EXPECT_TRUE(p.prefs->HasKey(GameManager::CONTINUE_KEY));
    EXPECT_EQ(p.Alpha("Previewer"), 1);
    EXPECT_EQ(p.Alpha("Book"), 0);
    EXPECT_FALSE(p.FindButton("Torna alla copertina"));  // the panel is gone
    // Nothing read yet: neither the preview nor the reload can be used.
    EXPECT_FALSE(Screen(p).buttons[PreviewerButton::PREVIEW]->interactable);
    EXPECT_FALSE(Screen(p).buttons[PreviewerButton::RELOAD]->interactable);
}

TEST(AuthorTools, TheRememberedFolderIsReadAtStartAndAMessageLeadsTheGameToItsParagraph) {
    LogCapture quiet;
    auto store = std::make_shared<MemoryPreferenceStore>();
    store->SetString(Previewer::BASE_DIR, Fixture("watch-book").string());
    store->SetInt(Previewer::SHOULD_SAVE, 1);
    Player p("navigator", store);
    p.NewGame();
    PreviewerView& view = Screen(p);
    EXPECT_TRUE(view.shouldSaveToggle->IsOn());
    // The chapter has a message: red-orange "!!!", usable; the others green "OK", not usable.
    const auto& chapter = view.results[std::size_t(BookFile::CHAPTER)];
    EXPECT_EQ(chapter.ground->color, PreviewerController::WITH_MESSAGES_COLOR);
    EXPECT_EQ(chapter.text->text, "!!!");
    EXPECT_TRUE(chapter.button->interactable);
    for (BookFile file : {BookFile::CHARACTERS, BookFile::META}) {
        const auto& result = view.results[std::size_t(file)];
        EXPECT_EQ(result.ground->color, PreviewerController::WITHOUT_MESSAGES_COLOR);
        EXPECT_EQ(result.text->text, "OK");
        EXPECT_FALSE(result.button->interactable);
    }
    EXPECT_TRUE(view.buttons[PreviewerButton::PREVIEW]->interactable);
    EXPECT_TRUE(view.buttons[PreviewerButton::RELOAD]->interactable);

    // The list of the chapter's messages over the screen; its line link enters paragraph 2
    // of the running game (the navigator book has one too), with its page change.
    p.ShowNow("Previewer");
    chapter.button->Click();
    p.Frames(1);
    ASSERT_TRUE(view.validatorGO->ActiveSelf());
    EXPECT_NE(view.validatorText->text.find("riga 12</link>: Questa @scelta"), std::string::npos)
        << view.validatorText->text;
    EXPECT_FALSE(view.buttons[PreviewerButton::FROM_DIR]->TakesInput());  // blocked under it
    ASSERT_EQ(p.Game().GetBookController()->CurrentPage()->Label, "1");
    view.validatorText->OnLinkClicked.Invoke("0");
    EXPECT_EQ(p.Game().GetBookController()->CurrentPage()->Label, "2");
    ASSERT_TRUE(view.validatorClose->Click());
    EXPECT_FALSE(view.validatorGO->ActiveSelf());
    p.Frames(1);
    EXPECT_TRUE(view.buttons[PreviewerButton::FROM_DIR]->TakesInput());

    // The toggle switched off is what is stored on leaving.
    view.shouldSaveToggle->Click();
    p.Screen("Previewer")->GetComponent<PreviewerController>()->SaveState();
    EXPECT_FALSE(store->HasKey(Previewer::SHOULD_SAVE));
    EXPECT_EQ(store->GetString(Previewer::BASE_DIR, ""), Fixture("watch-book").string());
}

TEST(AuthorTools, TheNavigatorFloatsOverTheBookAndFollowsTheReader) {
    LogCapture quiet;
    Player p("navigator");
    p.NewGame();
    OpenMenu(p);
    ASSERT_TRUE(p.Click("Navigatore dei paragrafi"));
    p.Frames(2);
    Navigator* navigator = nullptr;
    for (Element* root : p.engine->Roots())
        if (auto* n = root->GetComponentInChildren<Navigator>()) navigator = n;
    ASSERT_TRUE(navigator);
    auto* dropdown = navigator->GetElement().GetComponentInChildren<Dropdown>();
    ASSERT_TRUE(dropdown);
    EXPECT_EQ(dropdown->Options(), (std::vector<std::string>{"1", "01", "2", "2-bis", "10", "20"}));
    EXPECT_EQ(navigator->RightLabels(), (std::vector<std::string>{"10", "2"}));
    // Over the screens, after the settings panel: the panel closed, the reader plays on and
    // the navigator follows.
    auto panelClose = p.Buttons("Chiudi");
    ASSERT_EQ(panelClose.size(), 2u);
    ASSERT_TRUE(panelClose[0]->Click());
    p.Frames(2);
    ASSERT_TRUE(p.Click("Al dieci"));
    p.Frames(2);
    EXPECT_EQ(dropdown->captionText->text, "10");
    EXPECT_EQ(dropdown->Value(), 0);  // the list's choice stays
    EXPECT_EQ(navigator->LeftLabels(), (std::vector<std::string>{"1", "2"}));
    // Its own close takes the whole layer.
    Element* layer = &navigator->GetElement();
    while (layer->Parent() && !layer->Parent()->GetComponent<Canvas>()) layer = layer->Parent();
    Ref<Element> gone(layer);
    ASSERT_TRUE(p.Click("Chiudi"));
    p.Frames(1);
    EXPECT_FALSE(gone);
}

// The app's own picker over the previewer screen: a folder entry opens it, "Conferma" picks
// it and the card goes. A card whose elements go first (with its screen) leaves its pick
// harmless: given up afterwards, it finds the card gone instead of reaching into it.
TEST(AuthorTools, TheAppsPickerOpensAFolderEntryAndConfirmsIt) {
    LogCapture quiet;
    Player p("navigator");
    Picker::Install(std::make_shared<InAppPicker>(
        PickerPanel::Factory(*p.engine, PlayerTemplates::IN_APP_PICKER), Fixture("")));
    p.NewGame();
    p.ShowNow("Previewer");
    PreviewerView& view = Screen(p);
    ASSERT_TRUE(view.buttons[PreviewerButton::FROM_DIR]->Click());
    p.Frames(2);
    ASSERT_TRUE(p.Click("watch-book/"));
    p.Frames(1);
    EXPECT_FALSE(p.FindButton("watch-book/"));
    ASSERT_TRUE(p.Click("Conferma"));
    p.Frames(2);
    EXPECT_FALSE(p.FindButton("Conferma"));
    EXPECT_EQ(view.results[std::size_t(BookFile::CHAPTER)].text->text, "!!!");
    auto* controller = p.Screen("Previewer")->GetComponent<PreviewerController>();
    EXPECT_EQ(controller->Core().BaseDir(), (Fixture("") / "watch-book").string());

    // A second pick whose card is destroyed under it, then given up with its screen.
    ASSERT_TRUE(view.buttons[PreviewerButton::FROM_DIR]->Click());
    p.Frames(2);
    PickerParts* parts = nullptr;
    p.Screen("Previewer")->ForEachInHierarchy([&](Element& e) {
        if (auto* found = e.GetComponent<PickerParts>()) parts = found;
    });
    ASSERT_TRUE(parts);
    parts->GetElement().Destroy();
    p.Frames(1);
    p.Screen("Previewer")->Destroy();
    p.Frames(2);
    Picker::Install(nullptr);
}
