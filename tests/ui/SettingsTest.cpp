// The settings panel and the credits over the player's real scene, headless: the back entry
// of a book with @history (usable exactly while the game can go back, without reopening the
// panel), returning to the cover with the game saved so that continuing resumes the same
// paragraph and state, the news entry, the outreach entries shown only with their addresses,
// and the credits' text.
#include <gtest/gtest.h>

#include "PlayerHarness.h"
#include "engine/CanvasGroup.h"
#include "engine/controls/Label.h"
#include "model/Meta.h"
#include "ui/UrlOpener.h"
#include "ui/cover/RemoteSettingBanner.h"
#include "ui/settings/Credits.h"
#include "ui/settings/SettingsController.h"

using namespace bivio;
using bivio::test::Player;

namespace {

const SocialSettings ALL{"libri@example.org", "https://example.org/libri/", "https://example.org",
                         "https://social.example/libri"};

// The caption goes into a Label on a child element while the Button sits on the entry itself, so
// hiding the entry hides both. Pass false for active when a test has to see the controller switch
// the entry on.
Button* Entry(Element& panel, const char* name, const char* caption, bool active = true) {
    Element* e = panel.AddChild(name);
    e->AddChild("Text")->AddComponent<Label>()->text = caption;
    e->SetActive(active);
    return e->AddComponent<Button>();
}

// These two are globals because a template is a plain function that gets only the root element, so
// nothing can be passed to it from a test. The builders read them while a panel is being built:
// set them before Open.
std::shared_ptr<RecordingUrlOpener> panelOpener;
SocialSettings panelSettings;

// Stand-ins for the templates: every entry a button with its caption, bound as the real ones.
void CreditsTemplate(Element& root) {
    auto* c = root.AddComponent<Credits>();
    c->opener = panelOpener;
    c->settings = panelSettings;
    c->MainTxt = root.AddChild("MainTxt")->AddComponent<Label>();
    // Both entries are built active, with nothing here depending on the settings.
    Button* privacy = Entry(root, "Privacy", "Privacy");
    Button* apply = Entry(root, "Apply", "Scrivi per noi");
    c->PrivacyGO = &privacy->GetElement();
    c->ApplyGO = &apply->GetElement();
    // The lambda holds a bare pointer to the component. That works because the button lives under
    // the same root as the component and goes away with it.
    privacy->OnClick.Add([c] { c->Privacy(); });
    apply->OnClick.Add([c] { c->Apply(); });
}

void SettingsTemplate(Element& root) {
    root.rect.Stretch();
    root.AddComponent<CanvasGroup>();
    auto* s = root.AddComponent<SettingsController>();
    s->opener = panelOpener;
    s->settings = panelSettings;
    // A name and a builder: CreateCredits makes the credits from this pair when the entry is
    // clicked. They end up under the panel, which is where the credits test looks for them.
    s->creditsTemplate = {"Credits", &CreditsTemplate};
    // Back and News start hidden, so a test that finds one shown knows that the controller showed
    // it, and one that finds it hidden knows that it was left alone.
    s->BackBtn = Entry(root, "Back", "Indietro", false);
    s->NewTitleBtn = Entry(root, "News", "Novità", false);
    s->BackBtn->OnClick.Add([s] { s->Back(); });
    Entry(root, "Cover", "Copertina")->OnClick.Add([s] { s->GoToCover(); });
    Entry(root, "Credits", "Crediti")->OnClick.Add([s] { s->CreateCredits(); });
    Button* contact = Entry(root, "Contact", "Contattaci");
    Button* share = Entry(root, "Share", "Condividi");
    Button* follow = Entry(root, "Follow", "Seguici");
    Button* catalog = Entry(root, "Catalog", "Catalogo");
    // The outreach entries work the other way round from Back and News: they start active, so
    // finding one hidden proves that the controller hid it for want of its address. The whole
    // element is bound, not just its button.
    s->ContactGO = &contact->GetElement();
    s->ShareGO = &share->GetElement();
    s->FollowGO = &follow->GetElement();
    s->CatalogGO = &catalog->GetElement();
    contact->OnClick.Add([s] { s->ContactUs(); });
    share->OnClick.Add([s] { s->Share(); });
    follow->OnClick.Add([s] { s->Follow(); });
    catalog->OnClick.Add([s] { s->Catalog(); });
    Entry(root, "Close", "Chiudi")->OnClick.Add([s] { s->Close(); });
}

class Settings : public ::testing::Test {
  protected:
    // A new opener for each test starts with empty lists of opened and shared addresses, and empty
    // settings mean no outreach address unless the test sets some before Open.
    void SetUp() override {
        panelOpener = std::make_shared<RecordingUrlOpener>();
        panelSettings = {};
    }
    // Each test's Player is a local of the test body, so it and its panels are already gone when
    // this drops the file's own reference.
    void TearDown() override { panelOpener.reset(); }

    // Opens the panel over the book screen, as the header's button does.
    SettingsController* Open(Player& p) {
        // The panel becomes a child of the book screen, so the caller must have brought the player
        // that far, by NewGame or through the cover.
        Element* root =
            p.engine->Instantiate(Template{"Settings", &SettingsTemplate}, p.Screen("Book"));
        // Callers inspect the entries right after Open returns; this frame gives the new panel its
        // first update before they do.
        p.Frames(1);
        return root ? root->GetComponent<SettingsController>() : nullptr;
    }
    // A null or dead reference counts as not shown, so a false result alone doesn't tell a hidden
    // entry from an unbound one. The templates above bind every field that is passed here.
    static bool Shown(const Ref<Button>& b) { return b && b->GetElement().ActiveSelf(); }
    static bool Shown(const Ref<Element>& e) { return e && e->ActiveSelf(); }
};

}  // namespace

// One panel stays open through paragraphs 1, 2 and 1 again, and its back entry must go from
// unusable to usable to unusable. Opening a new panel at each step would only test the state set
// at opening.
TEST_F(Settings, TheBackEntryIsUsableExactlyWhileTheGameCanGoBack) {
    Player p;
    p.NewGame();
    SettingsController* panel = Open(p);
    ASSERT_TRUE(panel);
    ASSERT_TRUE(Shown(panel->BackBtn));
    EXPECT_FALSE(panel->BackBtn->IsInteractable()) << "the first paragraph";
    // The choice is clicked with the panel still open over the book, which is what makes the check
    // on the same BackBtn below meaningful.
    ASSERT_TRUE(p.Click("Corri al faro"));
    p.Seconds(1);
    EXPECT_EQ(p.Game().GetGameStatus()->CurrentLabel, "2");
    // Usable at once, the panel still open.
    EXPECT_TRUE(panel->BackBtn->IsInteractable());
    ASSERT_TRUE(p.Click("Indietro"));
    p.Seconds(1);
    EXPECT_EQ(p.Game().GetGameStatus()->CurrentLabel, "1");
    EXPECT_FALSE(panel->BackBtn->IsInteractable());
}

TEST_F(Settings, ABookWithoutHistoryLeavesTheBackEntryAsTheTemplateHasIt) {
    // This book has no @history, so the controller must touch neither flag: the entry stays hidden
    // as the template built it, and the button keeps its default of being interactable.
    Player p("score-book");
    p.NewGame();
    SettingsController* panel = Open(p);
    ASSERT_TRUE(panel);
    EXPECT_FALSE(Shown(panel->BackBtn));
    EXPECT_TRUE(panel->BackBtn->interactable);
}

TEST_F(Settings, ReturningToTheCoverSavesAndContinuingResumesTheSameParagraphAndState) {
    Player p;
    p.NewGame();
    ASSERT_TRUE(p.Click("Corri al faro"));  // #2: coraggio +1
    p.Seconds(1);
    // Read after the choice has added its point, so this is the raised value. Continuing must give
    // exactly this number: one more would mean that the paragraph's effect was applied a second
    // time on resuming.
    const std::int32_t courage = p.Game().GetCharacter()->Get("coraggio");
    SettingsController* panel = Open(p);
    // The panel is destroyed on the way to the cover, after which the raw pointer may not be used.
    // The Ref turns false instead, and that is what is checked below.
    Ref<SettingsController> ref(panel);
    // The reading is saved as it goes; the entry saves it again.
    p.prefs->DeleteKey(GameManager::CONTINUE_KEY);
    // With the key deleted just before, finding it again can only come from this click. It is
    // checked before the seconds that the change of screen takes, so the save has to come first.
    ASSERT_TRUE(p.Click("Copertina"));
    EXPECT_TRUE(p.prefs->HasKey(GameManager::CONTINUE_KEY));
    p.Seconds(3);
    EXPECT_FALSE(ref) << "the panel is gone";
    EXPECT_EQ(p.Alpha("Cover"), 1);
    EXPECT_EQ(p.Alpha("Book"), 0);

    // Continue from the cover's popup.
    ASSERT_TRUE(p.Click("Inizia a leggere"));
    p.Seconds(1);
    ASSERT_TRUE(p.Click("Continua la lettura"));
    p.Seconds(2.5f);
    EXPECT_EQ(p.Alpha("Book"), 1);
    EXPECT_EQ(p.Game().GetGameStatus()->CurrentLabel, "2");
    EXPECT_EQ(p.Game().GetCharacter()->Get("coraggio"), courage);
    // The history came along: one paragraph back is #1.
    ASSERT_TRUE(p.Game().CanGoBack());
    // Called on the game itself and not through a panel; the label is read with no frame in
    // between, so the step back must be complete when Back returns.
    ASSERT_TRUE(p.Game().Back());
    EXPECT_EQ(p.Game().GetGameStatus()->CurrentLabel, "1");
}

TEST_F(Settings, TheNewsEntryOpensTheLinkEndsTheAnnouncementAndStays) {
    // The store is filled before the Player is built on it, so the announcement is already pending
    // when the cover first appears.
    auto store = std::make_shared<MemoryPreferenceStore>();
    store->SetString("BannerLink", "https://libri.example/nuovo");
    store->SetInt("HasNewBanner", 1);
    Player p("reader-book", store);
    // The cover announces it first; put off, the popup leaves the cover to the reader.
    p.ToCover();
    ASSERT_TRUE(p.Click("Più tardi"));
    p.Frames(1);
    ASSERT_TRUE(p.Click("Inizia a leggere"));
    p.Seconds(1);
    ASSERT_TRUE(p.Click("Nuova partita"));
    p.Seconds(2.5f);
    // Putting the popup off did not end the announcement, so a panel opened now still has news to
    // show.
    SettingsController* panel = Open(p);
    ASSERT_TRUE(Shown(panel->NewTitleBtn));
    ASSERT_TRUE(p.Click("Novità"));
    EXPECT_EQ(panelOpener->opened, std::vector<std::string>{"https://libri.example/nuovo"});
    EXPECT_FALSE(RemoteSettingBanner::Instance->HasNewBanner());
    // The announcement is already over here, yet the entry remains: its visibility is settled when
    // the panel opens, and only the panel opened next leaves it hidden.
    EXPECT_TRUE(Shown(panel->NewTitleBtn)) << "until the panel closes";
    ASSERT_TRUE(p.Click("Chiudi"));
    p.Frames(1);
    // The closed panel is gone after the frame above, so the old pointer must be replaced before
    // it is used again.
    panel = Open(p);
    EXPECT_FALSE(Shown(panel->NewTitleBtn));
}

TEST_F(Settings, OutreachEntriesShowOnlyWithTheirAddresses) {
    Player p;
    p.NewGame();
    // Built with the empty settings from SetUp. All four elements were active in the template, so
    // the controller has to hide every one.
    SettingsController* bare = Open(p);
    for (const Ref<Element>& e : {bare->ContactGO, bare->ShareGO, bare->FollowGO, bare->CatalogGO})
        EXPECT_FALSE(Shown(e));
    // Closing the first panel leaves a single one, so each caption clicked below belongs to one
    // entry.
    ASSERT_TRUE(p.Click("Chiudi"));
    p.Frames(1);

    // Must come before Open: the template hands the settings over while it builds the panel.
    panelSettings = ALL;
    SettingsController* panel = Open(p);
    for (const Ref<Element>& e :
         {panel->ContactGO, panel->ShareGO, panel->FollowGO, panel->CatalogGO})
        EXPECT_TRUE(Shown(e));
    for (const char* entry : {"Contattaci", "Condividi", "Seguici", "Catalogo"})
        ASSERT_TRUE(p.Click(entry)) << entry;
    // The name is put into the expected addresses as it is, although the real ones escape it in
    // the subject and lower its case in the page name. The test therefore holds only for a product
    // name that both leave unchanged.
    const std::string product = AppInfo::ProductName();
    // Four clicks give three opened addresses, in click order: mail, social page, catalogue.
    // Sharing is recorded in a separate list, checked next.
    EXPECT_EQ(panelOpener->opened,
              (std::vector<std::string>{
                  "mailto:libri@example.org?subject=%5B" + product + "%5D%20-%20Contatto&body=",
                  "https://social.example/libri", "https://example.org/catalog"}));
    ASSERT_EQ(panelOpener->shared.size(), 1u);
    EXPECT_EQ(panelOpener->shared[0].second, "https://example.org/libri/" + product + ".html");
}

TEST_F(Settings, TheCreditsNameTheBooksAuthorsAndLeadToPrivacyAndTheCallForAuthors) {
    Player p;
    p.NewGame();
    panelSettings = ALL;
    SettingsController* panel = Open(p);
    ASSERT_TRUE(p.Click("Crediti"));
    p.Frames(1);
    auto* credits = panel->GetComponentInChildren<Credits>();
    ASSERT_TRUE(credits);
    // Each section is a bold heading, a line break, the name and an empty line, with one more line
    // break before the first section.
    EXPECT_EQ(credits->MainTxt->text,
              "\n<b>Testi</b>\nAda Rocca\n\n<b>Illustrazioni</b>\nLumera Corvane\n\n<b>Musiche</b>"
              "\nLumera Corvane\n\n<b>Creato da</b>\nLumeria Corvane\n\n");
    ASSERT_TRUE(p.Click("Privacy"));
    ASSERT_TRUE(p.Click("Scrivi per noi"));
    const std::string product = AppInfo::ProductName();
    // Fatal on purpose: the two indexed reads below need both elements to exist.
    ASSERT_EQ(panelOpener->opened.size(), 2u);
    EXPECT_EQ(panelOpener->opened[0], "https://example.org/privacy");
    // rfind with position 0 can match only at the very start, so a result of 0 means "starts
    // with". The rest of the body is compared in full in SocialTest.
    EXPECT_EQ(panelOpener->opened[1].rfind("mailto:libri@example.org?subject=%5B" + product +
                                               "%5D%20-%20Collaborazione&body=Siamo%20in%20cerca",
                                           0),
              0u);
    // The credits go with the panel.
    Ref<Credits> ref(credits);
    // Only the panel is closed; the credits are its child and must go with it, which the Ref shows
    // once a frame has passed.
    panel->Close();
    p.Frames(1);
    EXPECT_FALSE(ref);
}

TEST(CreditsText, TheDefaultNameStandsOnlyForAValueTheBookDoesNotGive) {
    Meta meta;
    meta.Graphic = "Bruno Sale";
    // An empty value still counts as given. The music section then has its heading, an empty name
    // and its closing line breaks, hence three in a row, while the texts, never set here, get the
    // default name.
    meta.Music = "";
    EXPECT_EQ(Credits::Text(meta),
              "\n<b>Testi</b>\nLumera Corvane\n\n<b>Illustrazioni</b>\nBruno Sale\n\n<b>Musiche</b>"
              "\n\n\n<b>Creato da</b>\nLumeria Corvane\n\n");
}
