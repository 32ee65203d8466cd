// The settings panel, the credits and the new-title popup as the player's own templates build
// them, headless: the header's menu opens the panel over a book screen that waits under it;
// one paragraph back, the cover and "Continua la lettura" resume the same paragraph and state,
// with no page of the character sheet carried into the continued game; the credits over the
// panel; the popup over the cover, hidden and out of the way until its picture's download has
// ended, and each of its buttons; links in the paragraph.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "PlayerHarness.h"
#include "base/Log.h"
#include "engine/CanvasGroup.h"
#include "front/text/TextScreen.h"
#include "services/PictureDecoder.h"
#include "services/WebRequest.h"
#include "ui/UrlOpener.h"
#include "ui/book/AvatarView.h"
#include "ui/book/ScrollViewController.h"
#include "ui/cover/Cover.h"
#include "ui/cover/NewTitlePopupController.h"
#include "ui/cover/NewTitlePopupView.h"
#include "ui/cover/RemoteSettingBanner.h"
#include "ui/settings/Credits.h"
#include "ui/settings/SettingsController.h"
#include "ui/settings/Social.h"
#include "ui/sheet/CharacterSheetStatsController.h"

using namespace bivio;
using namespace bivio::test;

namespace {

const std::string LINK = "https://libri.example/nuovo";

// Is the button with that caption on screen, and can it be clicked?
bool Usable(Player& p, const std::string& caption) {
    Button* b = p.FindButton(caption);
    return b && b->TakesInput();
}

// Clicks the footer's avatar, whatever its caption.
bool Avatar(Player& p) {
    Ref<Button> avatar = p.InBook<AvatarView>()->button;
    bool took = false;
    p.engine->Post([avatar, &took] { took = avatar && avatar->Click(); });
    p.Frames(1);
    return took;
}

template <class T>
std::vector<T*> Alive(Element& under) {
    std::vector<T*> out;
    for (T* t : under.GetComponentsInChildren<T>(true))
        if (!t->GetElement().IsDestroyRequested()) out.push_back(t);
    return out;
}

struct SettingsPanel : ::testing::Test {
    Player p;
    void SetUp() override { p.NewGame(); }
    std::int32_t Courage() { return p.Game().GetCharacter()->Get("coraggio"); }
    const std::string& Paragraph() { return p.Game().GetGameStatus()->CurrentLabel; }
    std::vector<SettingsController*> Panels() {
        return Alive<SettingsController>(*p.Screen("Book"));
    }
};

}  // namespace

TEST_F(SettingsPanel, TheMenuOpensItOverTheBookWhichWaitsUnderItUntilItCloses) {
    ASSERT_TRUE(Usable(p, "Aspetta"));
    ASSERT_TRUE(p.Click("Menu"));
    p.Frames(1);
    ASSERT_EQ(Panels().size(), 1u);
    // The book has @history: the back entry is there, unusable on the first paragraph.
    ASSERT_NE(p.FindButton("Torna al paragrafo precedente"), nullptr);
    EXPECT_FALSE(Usable(p, "Torna al paragrafo precedente"));
    for (const char* entry : {"Torna alla copertina", "Crediti", "Chiudi"})
        EXPECT_TRUE(Usable(p, entry)) << entry;
    // No news is pending, and the outreach entries need the addresses of the build.
    EXPECT_EQ(p.FindButton("Novità: un nuovo libro"), nullptr);
    const SocialSettings build = SocialSettings::FromBuild();
    EXPECT_EQ(p.FindButton("Contattaci") != nullptr, !build.contactEmail.empty());
    EXPECT_EQ(p.FindButton("Condividi") != nullptr, !build.bookPagesUrl.empty());
    EXPECT_EQ(p.FindButton("Seguici") != nullptr, !build.socialPageUrl.empty());
    EXPECT_EQ(p.FindButton("Altri libri") != nullptr, !build.siteUrl.empty());
    // Under it the paragraph, the avatar and the menu take no click.
    EXPECT_FALSE(Usable(p, "Aspetta"));
    EXPECT_FALSE(Usable(p, "Menu"));
    EXPECT_FALSE(p.InBook<AvatarView>()->button->TakesInput());

    ASSERT_TRUE(p.Click("Chiudi"));
    p.Frames(1);
    EXPECT_TRUE(Panels().empty());
    EXPECT_TRUE(Usable(p, "Aspetta"));
    EXPECT_TRUE(Usable(p, "Menu"));
}

TEST_F(SettingsPanel, BackThenTheCoverAndContinueResumeTheParagraphAndStateWithoutTheSheet) {
    const std::int32_t courage = Courage();
    ASSERT_TRUE(p.Click("Corri al faro"));  // #2: coraggio +1
    p.Seconds(1);
    ASSERT_EQ(Paragraph(), "2");
    ASSERT_TRUE(p.Click("Menu"));
    ASSERT_TRUE(p.Click("Torna al paragrafo precedente"));
    p.Seconds(1);
    EXPECT_EQ(Paragraph(), "1");
    EXPECT_EQ(Courage(), courage);
    ASSERT_TRUE(p.Click("Chiudi"));
    ASSERT_TRUE(p.Click("Corri al faro"));
    p.Seconds(1);
    ASSERT_EQ(Paragraph(), "2");
    ASSERT_EQ(Courage(), courage + 1);

    // The statistics page is open when the reader leaves for the cover.
    ASSERT_TRUE(Avatar(p));
    ScrollViewController& scroll = *p.InBook<ScrollViewController>();
    ASSERT_EQ(scroll.CurrentShown(), CharacterSheetStatsController::TAG);
    ASSERT_TRUE(p.Click("Menu"));
    ASSERT_TRUE(p.Click("Torna alla copertina"));
    EXPECT_TRUE(p.prefs->HasKey(GameManager::CONTINUE_KEY)) << "saved first";
    p.Seconds(3);
    EXPECT_TRUE(Panels().empty());
    EXPECT_EQ(p.Alpha("Cover"), 1);
    EXPECT_EQ(p.Alpha("Book"), 0);

    ASSERT_TRUE(p.Click("Inizia a leggere"));
    p.Seconds(1);
    ASSERT_TRUE(p.Click("Continua la lettura"));
    p.Seconds(2.5f);
    EXPECT_EQ(p.Alpha("Book"), 1);
    EXPECT_EQ(Paragraph(), "2");
    EXPECT_EQ(Courage(), courage + 1);
    // The continued game shows its paragraph: the page of the last one is gone.
    EXPECT_EQ(scroll.CurrentShown(), ScrollViewController::BOOK);
    EXPECT_TRUE(Alive<CharacterSheetStatsController>(*p.Screen("Book")).empty());
    EXPECT_TRUE(scroll.bookTransform->ActiveSelf());
    EXPECT_NE(p.FindButton("Quanti gradini porta la scala?"), nullptr);
    // The history came along: the panel goes one paragraph back again.
    ASSERT_TRUE(p.Click("Menu"));
    ASSERT_TRUE(Usable(p, "Torna al paragrafo precedente"));
    ASSERT_TRUE(p.Click("Torna al paragrafo precedente"));
    p.Seconds(1);
    EXPECT_EQ(Paragraph(), "1");
    EXPECT_EQ(Courage(), courage);
}

TEST_F(SettingsPanel, TheCreditsOpenOverItAndCloseBackToIt) {
    ASSERT_TRUE(p.Click("Menu"));
    ASSERT_TRUE(p.Click("Crediti"));
    p.Frames(1);
    std::vector<Credits*> credits = Alive<Credits>(*p.Screen("Book"));
    ASSERT_EQ(credits.size(), 1u);
    EXPECT_EQ(credits[0]->MainTxt->text, Credits::Text(*p.Game().Book().Meta));
    EXPECT_TRUE(credits[0]->MainTxt->OnLinkClicked.HasSubscribers());
    // The panel's entries wait under the credits; of the two "Chiudi", the credits' is usable.
    EXPECT_FALSE(Usable(p, "Torna alla copertina"));
    std::vector<Button*> close = p.Buttons("Chiudi");
    ASSERT_EQ(close.size(), 2u);
    EXPECT_FALSE(close[0]->TakesInput());
    ASSERT_TRUE(close[1]->TakesInput());
    Ref<Button> credit(close[1]);
    p.engine->Post([credit] { credit->Click(); });
    p.Frames(2);
    EXPECT_TRUE(Alive<Credits>(*p.Screen("Book")).empty());
    EXPECT_EQ(Panels().size(), 1u);
    EXPECT_TRUE(Usable(p, "Torna alla copertina"));
}

TEST_F(SettingsPanel, AParagraphsLinksOpenAndWaitUnderThePanelInTextMode) {
    auto opener = std::make_shared<RecordingUrlOpener>();
    IUrlOpener::Install(opener);
    Label& text = *p.View().BookText;
    text.text = "Leggi <link=https://libri.example/faro>la storia del faro</link>.";
    text.OnLinkClicked.Invoke("https://libri.example/faro");
    EXPECT_EQ(opener->opened, std::vector<std::string>{"https://libri.example/faro"});
    auto linkLine = [&] {
        for (const TextControl& c : ComposeTextScreen(*p.engine, false).controls)
            if (c.kind == TextControl::Kind::Link) return c.line;
        return std::string();
    };
    // Numbered after the paragraph's choices, which keep theirs.
    EXPECT_EQ(linkLine(), "[4] la storia del faro (link)");
    ASSERT_TRUE(p.Click("Menu"));
    p.Frames(1);
    // Under the panel the link waits, out of reach: not listed.
    EXPECT_EQ(linkLine(), "");
    IUrlOpener::Install(nullptr);
}

namespace {

// Keeps every request under way until the test answers it.
struct HeldWebClient : WebClient {
    std::vector<std::shared_ptr<WebRequest>> held;
    std::shared_ptr<WebRequest> Get(const std::string& url, const WebLimits&) override {
        held.push_back(std::make_shared<WebRequest>(url));
        return held.back();
    }
};

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct NewTitle : ::testing::Test {
    std::shared_ptr<HeldWebClient> client = std::make_shared<HeldWebClient>();
    std::shared_ptr<RecordingUrlOpener> opener = std::make_shared<RecordingUrlOpener>();
    std::shared_ptr<MemoryPreferenceStore> store = std::make_shared<MemoryPreferenceStore>();
    std::unique_ptr<Player> p;

    void SetUp() override {
        WebClient::Install(client);
        IUrlOpener::Install(opener);
        Announce();
        p = std::make_unique<Player>("reader-book", store);
        p->ToCover();
    }
    void TearDown() override {
        p.reset();
        WebClient::Install(nullptr);
        IUrlOpener::Install(nullptr);
    }
    void Announce() {
        store->SetString("BannerLink", LINK);
        store->SetInt("HasNewBanner", 1);
    }
    std::vector<NewTitlePopupView*> Popups() {
        return Alive<NewTitlePopupView>(*p->Screen("Cover"));
    }
    static WebResponse Failed(std::string error) {
        WebResponse r;
        r.error = std::move(error);
        return r;
    }
    static WebResponse Body(std::string body) {
        WebResponse r;
        r.ok = true;
        r.status = 200;
        r.body = std::move(body);
        return r;
    }
    // Ends the download of the latest popup's picture.
    void Answer(WebResponse response) {
        ASSERT_FALSE(client->held.empty());
        client->held.back()->Complete(std::move(response));
        p->Frames(2);
    }
    void ShowCoverAgain() {
        p->Game().StartRoutine(p->Game().GoToCover());
        p->Seconds(3);
    }
};

}  // namespace

TEST_F(NewTitle, HiddenAndOutOfTheWayUntilThePictureCameThenOverTheCover) {
    ASSERT_EQ(Popups().size(), 1u);
    NewTitlePopupView& view = *Popups()[0];
    EXPECT_EQ(view.layer->Alpha(), 0);
    EXPECT_TRUE(Usable(*p, "Inizia a leggere")) << "the cover stays usable meanwhile";
    EXPECT_EQ(p->FindButton("Più tardi")->TakesInput(), false);

    const std::string bytes =
        ReadFile(std::filesystem::path(BIVIO_RESOURCES_DIR) / "Book" / "UI" / "cover-title.png");
    std::string why;
    auto texture = PictureDecoder::Decode(bytes, "banner", why);
    ASSERT_TRUE(texture) << why;
    Answer(Body(bytes));
    EXPECT_EQ(view.layer->Alpha(), 1);
    ASSERT_TRUE(view.picture->picture);
    const Vec2 size{float(texture->width), float(texture->height)};
    EXPECT_EQ(view.picture->picture->NativeSize(), size);
    EXPECT_EQ(view.picture->GetElement().Size(), size);
    // Over the cover, whose button waits under it.
    EXPECT_FALSE(Usable(*p, "Inizia a leggere"));
    for (const char* b : {"Scopri il libro", "Più tardi", "Non mi interessa"})
        EXPECT_TRUE(Usable(*p, b)) << b;

    // "Più tardi" closes it, the announcement stays: the next showing brings it back.
    ASSERT_TRUE(p->Click("Più tardi"));
    p->Frames(1);
    EXPECT_TRUE(Popups().empty());
    EXPECT_TRUE(Usable(*p, "Inizia a leggere"));
    EXPECT_TRUE(RemoteSettingBanner::Instance->HasNewBanner());
    ShowCoverAgain();
    ASSERT_EQ(Popups().size(), 1u);
}

TEST_F(NewTitle, AFailedDownloadShowsTheTemplatesPictureAndEachButtonDoesItsPart) {
    NewTitlePopupView& view = *Popups()[0];
    const PictureRef placeholder = view.picture->picture;
    ASSERT_TRUE(placeholder);
    {
        LogCapture log;
        Answer(Failed("HTTP 404"));
        EXPECT_TRUE(log.Contains(LogLevel::Warning,
                                 "The banner picture was not downloaded from : HTTP 404"));
    }
    EXPECT_EQ(view.layer->Alpha(), 1);
    EXPECT_EQ(view.picture->picture, placeholder);

    ASSERT_TRUE(p->Click("Scopri il libro"));
    p->Frames(1);
    EXPECT_EQ(opener->opened, std::vector<std::string>{LINK});
    EXPECT_FALSE(RemoteSettingBanner::Instance->HasNewBanner());
    EXPECT_TRUE(Popups().empty());
    EXPECT_TRUE(Usable(*p, "Inizia a leggere"));
    ShowCoverAgain();
    EXPECT_TRUE(Popups().empty()) << "the announcement is over";

    Announce();
    ShowCoverAgain();
    ASSERT_EQ(Popups().size(), 1u);
    Answer(Failed("HTTP 404"));
    ASSERT_TRUE(p->Click("Non mi interessa"));
    p->Frames(1);
    EXPECT_EQ(opener->opened.size(), 1u);
    EXPECT_FALSE(RemoteSettingBanner::Instance->HasNewBanner());
    EXPECT_TRUE(Popups().empty());
    EXPECT_TRUE(Usable(*p, "Inizia a leggere"));
}
