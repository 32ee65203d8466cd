// The news banner: its rule over the remote and the stored link, the flag the cover and the
// settings panel read, and the new-title popup (hidden until its picture's download ended,
// Store, Delete and Close). Headless with a table of answers, and end to end against a real
// HTTPS server that the test starts.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <thread>

#include "PlayerHarness.h"
#include "base/Debugger.h"
#include "base/Log.h"
#include "front/window/CurlWebClient.h"
#include "services/MemoryPreferenceStore.h"
#include "services/PreferenceStore.h"
#include "services/RemoteSettings.h"
#include "services/WebRequest.h"
#include "testing/HttpsServer.h"
#include "ui/UrlOpener.h"
#include "ui/cover/Cover.h"
#include "ui/cover/NewTitlePopupController.h"
#include "ui/cover/RemoteSettingBanner.h"

using namespace bivio;

namespace {

const std::string SETTINGS = "https://news.example/settings.json";
const std::string OWN_ID = "it.bivio.player";

// Writes all three keys even when a value is empty, so an empty image address appears in the log
// as "" while the document "{}" logs "no values". The default app id belongs to another app, which
// makes the link eligible for announcement; a test passes OWN_ID to get a banner for the player
// itself.
std::string Settings(const std::string& link, const std::string& appId = "it.altro.libro",
                     const std::string& image = "") {
    nlohmann::json j = {{"BannerLink", link}, {"BannerAppId", appId}, {"BannerImageUrl", image}};
    return j.dump();
}

// A picture file as a web server would send it: a 24-bit BMP of w x h pixels. `claimed`
// sizes the header only (a small file that claims an enormous picture).
std::string Bmp(int w, int h, int claimedW = 0, int claimedH = 0) {
    // BMP rows are padded to a multiple of four bytes. A width of 3 needs 9 bytes and takes 12, so
    // Bmp(3, 2) is 54 + 2 * 12 = 78 bytes long; a width of 5 needs 15 and takes 16.
    const int row = (w * 3 + 3) / 4 * 4;
    std::string out(54 + row * h, '\0');
    // Stores v with its lowest byte first, as BMP headers require, whatever the byte order of the
    // machine. 9000 is 0x2328, so it is written as 28 23 00 00.
    auto put = [&](std::size_t at, std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out[at + i] = static_cast<char>((v >> (8 * i)) & 255);
    };
    out[0] = 'B';
    out[1] = 'M';
    put(2, static_cast<std::uint32_t>(out.size()), 4);
    // Pixel data starts after the 14-byte file header and the 40-byte info header, which gives the
    // 54 used here and in the size of the buffer.
    put(10, 54, 4);
    put(14, 40, 4);
    // A claimed size of 0 means the real one. Only the header changes: the buffer keeps the length
    // computed from w and h.
    put(18, claimedW ? claimedW : w, 4);
    put(22, claimedH ? claimedH : h, 4);
    put(26, 1, 2);
    put(28, 24, 2);
    for (std::size_t i = 54; i < out.size(); ++i) out[i] = static_cast<char>(0x80);
    return out;
}

// The news banner over remote settings on a root of their own, with a store that survives
// "restarts" (a new Banner over the same store).
struct Banner {
    explicit Banner(
        std::shared_ptr<WebClient> client,
        std::shared_ptr<PreferenceStore> store = std::make_shared<MemoryPreferenceStore>(),
        std::string address = SETTINGS)
        : prefs(store) {
        // The client and the store are installed process-wide, and before the components are
        // added, so that the components can find them from their creation on. The destructor
        // uninstalls both, so two Banners must not be alive at once, and a test that goes on with
        // the same client afterwards has to install it again.
        WebClient::Install(std::move(client));
        PreferenceStore::Install(store);
        Element* root = engine->CreateRoot("Game");
        remote = root->AddComponent<RemoteSettings>();
        remote->address = std::move(address);
        // The test owns the time: it stands at 100 until Refresh moves it. The lambda keeps a
        // pointer to this Banner, so the object must stay where it was constructed.
        remote->clock = [this] { return now; };
        banner = root->AddComponent<RemoteSettingBanner>();
        banner->appId = OWN_ID;
    }
    ~Banner() {
        // The engine goes first, while the client and the store are still installed, so components
        // that are torn down can still reach them. After this, remote and banner point to nothing.
        engine.reset();
        WebClient::Install(nullptr);
        PreferenceStore::Install(nullptr);
        StaticEvents::ResetAll();
    }
    // Frames until the fetch under way has ended (real time, ten seconds at most).
    void Settle() {
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // At least one frame runs before the condition is looked at, and the IsStarted test keeps
        // the loop going until the remote settings have started. Without it, a fetch that has not
        // begun would look like one that has ended.
        do {
            engine->Frame(1.0f / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        } while ((remote->Fetching() || !remote->IsStarted()) &&
                 std::chrono::steady_clock::now() < end);
        // Fails the test when the ten seconds ran out. An ASSERT returns from Settle only, so the
        // caller still runs its next lines.
        ASSERT_FALSE(remote->Fetching());
    }
    // The next refresh, an hour on.
    void Refresh() {
        // The clock has to move before FetchIfOlderThan is called, because the age of the last
        // fetch is measured against it. The same Banner can thus fetch several times in a test
        // without waiting in real time.
        now += RemoteSettings::REFRESH_SECONDS;
        remote->FetchIfOlderThan();
        Settle();
    }
    std::shared_ptr<PreferenceStore> prefs;
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    RemoteSettings* remote = nullptr;
    RemoteSettingBanner* banner = nullptr;
    double now = 100;
};

// Keeps the whole sequence of SetShown calls, so a test can check that the popup began hidden and
// how often it was shown. The picture stays null until the controller sets one, and null therefore
// stands for the template's own picture.
struct FakeView : INewTitlePopupView {
    std::vector<bool> shown;
    PictureRef picture;
    void SetShown(bool s) override { shown.push_back(s); }
    void SetPicture(PictureRef p) override { picture = std::move(p); }
};

}  // namespace

// Follows one store through a first run, a refresh and six later runs. The order of the steps
// matters, because each one is judged against the link that the previous ones left in the store.
TEST(RemoteSettingBanner, EachDistinctLinkIsAnnouncedOnceAndNeverForThisApp) {
    auto client = std::make_shared<FixedWebClient>();
    auto store = std::make_shared<MemoryPreferenceStore>();
    client->Answer(SETTINGS, Settings("https://libri.example/a"));
    {
        Banner b(client, store);
        b.Settle();
        EXPECT_TRUE(b.banner->HasNewBanner());
        EXPECT_EQ(store->GetString("BannerLink"), "https://libri.example/a");
        EXPECT_EQ(store->GetInt("HasNewBanner"), 1);
        // The settings panel's news entry opens the link and ends the announcement.
        RecordingUrlOpener opener;
        // Opening the link clears the flag but leaves the link stored. The refresh below brings
        // the same document again, finds the link equal to the stored one and announces nothing.
        b.banner->OpenBannerLink(opener);
        EXPECT_EQ(opener.opened, std::vector<std::string>{"https://libri.example/a"});
        EXPECT_FALSE(b.banner->HasNewBanner());
        b.Refresh();
        EXPECT_FALSE(b.banner->HasNewBanner());
    }
    struct Step {
        std::string document;
        bool announced;
        std::string stored;
    };
    const Step steps[] = {
        // The same link after a restart: nothing new.
        {Settings("https://libri.example/a"), false, "https://libri.example/a"},
        // A banner for this very app: never, whatever the link.
        {Settings("https://libri.example/b", OWN_ID), false, "https://libri.example/a"},
        // A changed link: announced and remembered.
        {Settings("https://libri.example/b"), true, "https://libri.example/b"},
        // Case counts.
        {Settings("https://libri.example/B"), true, "https://libri.example/B"},
        // A link that became empty is a change too.
        {Settings(""), true, ""},
        // No app id at all is not this app's.
        {R"({"BannerLink": "https://libri.example/c"})", true, "https://libri.example/c"},
    };
    for (const Step& s : steps) {
        client->Answer(SETTINGS, s.document);
        Banner b(client, store);  // a new run over the same store
        b.Settle();
        EXPECT_EQ(b.banner->HasNewBanner(), s.announced) << s.document;
        EXPECT_EQ(b.banner->GetBannerLink(), s.stored) << s.document;
        // The flag outlives the run in the store, so it is cleared here; otherwise a step that
        // announces nothing would still read true from the step before. The stored link stays, as
        // the next step compares with it.
        b.banner->DeleteHasNewBanner();
    }
}

// Checks the exact Info lines of four runs over one store. Each later run first reports the
// document kept from the run before, then the fetched one, then the decision on its link.
TEST(RemoteSettingBanner, TheLogTellsWhatWasFetchedAndWhatWasDecided) {
    auto client = std::make_shared<FixedWebClient>();
    auto store = std::make_shared<MemoryPreferenceStore>();
    struct Step {
        std::string document, values, decision;
    };
    const Step steps[] = {
        {Settings("https://libri.example/a", "it.altro.libro", "https://news.example/b.png"),
         "BannerAppId \"it.altro.libro\", BannerImageUrl \"https://news.example/b.png\", "
         "BannerLink \"https://libri.example/a\"",
         "News banner announced: https://libri.example/a"},
        {Settings("https://libri.example/a"),
         "BannerAppId \"it.altro.libro\", BannerImageUrl \"\", BannerLink "
         "\"https://libri.example/a\"",
         "News banner unchanged: https://libri.example/a was announced already"},
        {Settings("https://libri.example/b", OWN_ID),
         "BannerAppId \"it.bivio.player\", BannerImageUrl \"\", BannerLink "
         "\"https://libri.example/b\"",
         "News banner not shown: it advertises this app (it.bivio.player)"},
        // An absent link after a real one is a change: announced, with no link to open.
        {"{}", "no values",
         "News banner announced with an empty link (the link announced before was "
         "https://libri.example/a)"},
    };
    // Null in the first run, when the store holds no earlier document. Later it points into the
    // steps array, which outlives the loop.
    const Step* before = nullptr;
    for (const Step& s : steps) {
        client->Answer(SETTINGS, s.document);
        // Created before the Banner so that lines logged during construction are caught as well as
        // those of the frames.
        LogCapture log;
        Banner b(client, store);
        b.Settle();
        // The run starts from the document the last one fetched.
        std::vector<std::string> lines;
        if (before)
            lines.push_back("Remote settings from the last good fetch of " + SETTINGS + ": " +
                            before->values);
        lines.push_back("Remote settings fetched from " + SETTINGS + ": " + s.values);
        lines.push_back(s.decision);
        EXPECT_EQ(log.Texts(LogLevel::Info), lines) << s.document;
        before = &s;
    }
    // Its end, when the reader takes the link.
    Banner b(client, store);
    b.Settle();
    // The capture starts after Settle, which leaves the start-up lines out. The last document was
    // "{}", so the stored link is empty, and nothing cleared the flag in the loop: the banner is
    // still pending and its opened link is logged as nothing after the colon.
    LogCapture log;
    RecordingUrlOpener opener;
    b.banner->OpenBannerLink(opener);
    EXPECT_EQ(log.Texts(LogLevel::Info),
              (std::vector<std::string>{"News banner link opened: ", "News banner ended"}));
}

// The fetched document is kept in the store together with the address it came from. The test reads
// it back in a run whose client has no answers, then from a different address.
TEST(RemoteSettings, TheLastGoodDocumentStandsUntilAFetchBringsAnother) {
    auto client = std::make_shared<FixedWebClient>();
    auto store = std::make_shared<MemoryPreferenceStore>();
    client->Answer(SETTINGS,
                   Settings("https://libri.example/a", "it.altro.libro", "https://news.example/b"));
    {
        Banner b(client, store);
        b.Settle();
        // Ends the announcement so that a true flag in the offline run could only come from
        // announcing the kept document again.
        b.banner->DeleteHasNewBanner();
    }
    // The next run, offline: the values are the last document's from its first frame, and
    // they announce nothing again.
    auto offline = std::make_shared<FixedWebClient>();
    {
        Banner b(offline, store);
        // Made after construction but before the first frame, and it still catches the line about
        // the last good fetch, so that document is loaded once frames run. It is also the sole
        // Info line expected: the failed fetch adds none at this level.
        LogCapture log;
        b.Settle();
        EXPECT_EQ(b.remote->GetString("BannerImageUrl"), "https://news.example/b");
        EXPECT_EQ(b.remote->GetString("BannerLink"), "https://libri.example/a");
        EXPECT_FALSE(b.banner->HasNewBanner());
        EXPECT_EQ(log.Texts(LogLevel::Info),
                  std::vector<std::string>{
                      "Remote settings from the last good fetch of " + SETTINGS +
                      ": BannerAppId \"it.altro.libro\", BannerImageUrl "
                      "\"https://news.example/b\", BannerLink \"https://libri.example/a\""});
    }
    // Another address's document is not this one's.
    Banner other(offline, store, "https://altro.example/settings.json");
    other.Settle();
    EXPECT_EQ(other.remote->GetString("BannerLink"), "");
}

TEST(RemoteSettingBanner, TheDebugSwitchForgetsWhatWasAnnounced) {
    auto client = std::make_shared<FixedWebClient>();
    client->Answer(SETTINGS, Settings("https://libri.example/a"));
    auto store = std::make_shared<MemoryPreferenceStore>();
    store->SetString("BannerLink", "https://libri.example/a");
    store->SetInt("HasNewBanner", 1);
    Debugger debugger;
    // Has to be set before the Banner exists. The keys are checked before a frame has run, so the
    // reset takes place while the components are being added. The Debugger is declared first and
    // so outlives the Banner.
    debugger.RESET_NEW_BANNER_CACHE = true;
    // Created with no address to fetch: only the reset runs.
    Banner b(client, store, "");
    EXPECT_FALSE(store->HasKey("HasNewBanner"));
    EXPECT_FALSE(store->HasKey("BannerLink"));
    // The same link then counts as new.
    b.remote->address = SETTINGS;
    b.Settle();
    b.remote->FetchIfOlderThan();
    b.Settle();
    EXPECT_TRUE(b.banner->HasNewBanner());
}

namespace {

// A popup made as the cover makes it: the controller on its element, its view set.
struct Popup {
    explicit Popup(Banner& b) : engine(*b.engine) {
        Element* root = engine.CreateRoot("NewTitlePopup");
        // The scope lasts until the end of the constructor, so view and opener are set before it
        // closes. A new popup is found hidden before a frame has run, which means the controller's
        // first work on the view happens here and needs the pointer in place.
        Engine::ConstructionScope scope(engine);
        controller = root->AddComponent<NewTitlePopupController>();
        controller->view = &view;
        controller->opener = &opener;
    }
    // Starts the download and runs frames until it has ended. True means that it ended, not that
    // it brought a picture: failures return true as well, and the caller has to look at
    // view.picture to tell them apart.
    bool Load(const std::string& uri) {
        controller->GetTexture(uri);
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!controller->Loaded() && std::chrono::steady_clock::now() < end) {
            engine.Frame(1.0f / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return controller->Loaded();
    }
    Engine& engine;
    FakeView view;
    RecordingUrlOpener opener;
    NewTitlePopupController* controller = nullptr;
};

}  // namespace

// One good picture first, then six ways to fail. Each failure must log a single warning with its
// reason, leave the picture null and still show the popup, so that a bad download never keeps the
// banner from the reader.
TEST(NewTitlePopup, HiddenUntilThePictureCameOrFailedAndAFailureKeepsTheTemplatesPicture) {
    auto client = std::make_shared<FixedWebClient>();
    client->Answer("https://news.example/banner.bmp", Bmp(3, 2));
    client->Answer("https://news.example/text.bmp", "not a picture");
    // The file is 58 bytes long, but its header claims 9000 x 10 pixels. Decoded at four bytes a
    // pixel that is 360000 bytes, far below 64 MiB, so it is the limit of 8192 pixels a side that
    // refuses it.
    client->Answer("https://news.example/huge.bmp", Bmp(1, 1, 9000, 10));
    // 9 << 20 is 9437184 bytes, above the limit of 8388608 that the warning names. The content
    // does not matter, as the answer is refused for its size before decoding.
    client->Answer("https://news.example/heavy.bmp", std::string(9 << 20, 'x'));
    Banner b(client);
    {
        Popup popup(b);
        // The list holds exactly one false: the popup was hidden on creation and nothing has shown
        // it yet.
        EXPECT_EQ(popup.view.shown, std::vector<bool>{false});
        ASSERT_TRUE(popup.Load("https://news.example/banner.bmp"));
        EXPECT_EQ(popup.view.shown.back(), true);
        ASSERT_TRUE(popup.view.picture);
        EXPECT_EQ(popup.view.picture->NativeSize(), (Vec2{3, 2}));
        EXPECT_EQ(popup.view.picture->pivot, (Vec2{0.5f, 0.5f}));
        EXPECT_EQ(popup.view.picture->pixelsPerUnit, 100);
    }
    // The first four get no usable answer and say "was not downloaded"; the last two arrive but
    // are refused as pictures and say "is not shown". The http address is refused for itself,
    // although the same path exists under https.
    const std::pair<std::string, std::string> failures[] = {
        {"https://news.example/missing.bmp",
         "The banner picture was not downloaded from https://news.example/missing.bmp: no answer "
         "for https://news.example/missing.bmp"},
        {"", "The banner picture was not downloaded from : no address"},
        {"http://news.example/banner.bmp",
         "The banner picture was not downloaded from http://news.example/banner.bmp: the address "
         "is not one this request may use: http://news.example/banner.bmp"},
        {"https://news.example/heavy.bmp",
         "The banner picture was not downloaded from https://news.example/heavy.bmp: the answer "
         "is larger than 8388608 bytes"},
        {"https://news.example/text.bmp",
         "The banner picture from https://news.example/text.bmp is not shown: it does not decode"},
        {"https://news.example/huge.bmp",
         "The banner picture from https://news.example/huge.bmp is not shown: it is 9000 x 10 "
         "pixels, above the largest accepted (8192 pixels a side, 64 MiB decoded)"},
    };
    for (const auto& [uri, line] : failures) {
        Popup popup(b);
        LogCapture log;
        ASSERT_TRUE(popup.Load(uri)) << uri;
        EXPECT_EQ(log.Texts(LogLevel::Warning), std::vector<std::string>{line});
        EXPECT_FALSE(popup.view.picture) << uri;
        EXPECT_EQ(popup.view.shown.back(), true) << uri;
        // Exactly one true in the whole sequence: the end of a failed download shows the popup
        // once, not again on later events of the same load.
        EXPECT_EQ(std::count(popup.view.shown.begin(), popup.view.shown.end(), true), 1) << uri;
    }
}

TEST(NewTitlePopup, StoreAndDeleteEndTheAnnouncementCloseKeepsIt) {
    auto client = std::make_shared<FixedWebClient>();
    client->Answer(SETTINGS, Settings("https://libri.example/nuovo"));
    Banner b(client);
    b.Settle();
    ASSERT_TRUE(b.banner->HasNewBanner());
    struct Case {
        // A pointer to the button's method lets the three buttons go through the same steps.
        // pending is the flag expected afterwards, opened the links handed to the opener.
        void (NewTitlePopupController::*button)();
        bool pending;
        std::vector<std::string> opened;
    };
    const Case cases[] = {
        {&NewTitlePopupController::Close, true, {}},
        {&NewTitlePopupController::Delete, false, {}},
        {&NewTitlePopupController::Store, false, {"https://libri.example/nuovo"}},
    };
    for (const Case& c : cases) {
        // Delete and Store clear the flag, so each case sets it again before its popup is made.
        // The link is untouched by the buttons and is still in the store for Store to open.
        b.prefs->SetInt("HasNewBanner", 1);
        Popup popup(b);
        // Ref turns false once its element is destroyed. The buttons only request the destruction,
        // so one frame has to pass before the check.
        Ref<Element> element(&popup.controller->GetElement());
        (popup.controller->*c.button)();
        b.engine->Frame(1.0f / 60);
        EXPECT_FALSE(element) << "the popup goes";
        EXPECT_EQ(b.banner->HasNewBanner(), c.pending);
        EXPECT_EQ(popup.opener.opened, c.opened);
    }
}

// Repeats the rules with real transfers in a single run: first link, same link, new link for this
// app, same new link for another app, then a document that does not parse.
TEST(NewTitlePopup, OverARealServerEachLinkOnceAndThePictureDownloaded) {
    test::HttpsServer server;
    ASSERT_TRUE(server.Running());
    server.Write("banner.bmp", Bmp(4, 3));
    // The picture's address comes from the running server, so the server must be up before the
    // document can be written.
    server.Write("settings.json", Settings("https://libri.example/uno", "it.altro.libro",
                                           server.Url("/banner.bmp")));
    // The client checks the server's certificate against the CA file that the test server
    // provides.
    auto client = std::make_shared<CurlWebClient>(CurlOptions{.caFile = server.CaFile()});
    Banner b(client, std::make_shared<MemoryPreferenceStore>(), server.Url("/settings.json"));
    b.Settle();
    ASSERT_TRUE(b.banner->HasNewBanner());
    {
        Popup popup(b);
        ASSERT_TRUE(popup.Load(b.banner->GetBannerImageUrl()));
        ASSERT_TRUE(popup.view.picture);
        EXPECT_EQ(popup.view.picture->NativeSize(), (Vec2{4, 3}));
        popup.controller->Delete();
    }
    b.Refresh();
    EXPECT_FALSE(b.banner->HasNewBanner()) << "the same link is not announced twice";
    // The link due is not remembered while it advertises this app. When the next document gives it
    // to another app, it is still a change from uno and is announced.
    server.Write("settings.json", Settings("https://libri.example/due", OWN_ID));
    b.Refresh();
    EXPECT_FALSE(b.banner->HasNewBanner()) << "never for this very app";
    server.Write("settings.json", Settings("https://libri.example/due"));
    b.Refresh();
    EXPECT_TRUE(b.banner->HasNewBanner());
    EXPECT_EQ(b.banner->GetBannerLink(), "https://libri.example/due");
    // The remote settings went and the picture address reads empty: the popup of a banner
    // still pending shows the template's picture after the failed download.
    server.Write("settings.json", "{\"BannerLink\": ");
    LogCapture log;
    b.Refresh();
    EXPECT_EQ(b.banner->GetBannerImageUrl(), "");
    Popup popup(b);
    ASSERT_TRUE(popup.Load(b.banner->GetBannerImageUrl()));
    EXPECT_FALSE(popup.view.picture);
    EXPECT_EQ(popup.view.shown.back(), true);
}

namespace {

// A stand-in for the popup's template: the controller over a view that records.
FakeView* madeView = nullptr;
void FakePopupTemplate(Element& root) {
    // Static because the controller keeps a pointer to it after this function returns. All popups
    // made by this template share the one view: entries of shown pile up across popups and tests,
    // and back() gives the latest.
    static FakeView view;
    madeView = &view;
    auto* c = root.AddComponent<NewTitlePopupController>();
    c->view = &view;
}

}  // namespace

TEST(Cover, EveryShowingMakesANewTitlePopupWhileTheBannerIsPending) {
    auto client = std::make_shared<FixedWebClient>();
    auto store = std::make_shared<MemoryPreferenceStore>();
    store->SetString("BannerLink", "https://libri.example/nuovo");
    // With the flag already stored, the banner is pending without a fetch. The client has no
    // answers at all, so each popup's picture download fails and the popup is shown with the
    // template's picture.
    store->SetInt("HasNewBanner", 1);
    WebClient::Install(client);
    {
        test::Player p("reader-book", store);
        Cover& cover = *p.Screen("Cover")->GetComponent<Cover>();
        cover.NewTitlePop = {"NewTitlePopup", &FakePopupTemplate};
        auto popups = [&] {
            int n = 0;
            cover.GetElement().ForEachInHierarchy([&](Element& e) {
                // Elements whose destruction was requested stay in the tree until it is carried
                // out, so they are left out of the count.
                if (e.GetComponent<NewTitlePopupController>() && !e.IsDestroyRequested()) ++n;
            });
            return n;
        };
        p.ToCover();
        ASSERT_EQ(popups(), 1);
        EXPECT_EQ(madeView->shown.back(), true) << "shown once its download failed";
        // Left open, it stays; the next showing adds another.
        p.Game().StartRoutine(p.Game().GoToCover());
        p.Seconds(3);
        EXPECT_EQ(popups(), 2);
        // Once the announcement is over, the cover shows none.
        RemoteSettingBanner::Instance->DeleteHasNewBanner();
        p.Game().StartRoutine(p.Game().GoToCover());
        p.Seconds(3);
        EXPECT_EQ(popups(), 2);
    }
    WebClient::Install(nullptr);
}

TEST(Cover, APendingBannersPictureIsThereAtTheFirstCoverWithoutAFetch) {
    // Announced in an earlier run; the remote settings cannot be fetched in this one.
    auto store = std::make_shared<MemoryPreferenceStore>();
    auto client = std::make_shared<FixedWebClient>();
    client->Answer(SETTINGS, Settings("https://libri.example/nuovo", "it.altro.libro",
                                      "https://news.example/banner.bmp"));
    {
        Banner earlier(client, store);
        earlier.Settle();
        ASSERT_TRUE(earlier.banner->HasNewBanner());
    }
    // Without this answer the settings cannot be fetched again, so the picture's address can only
    // come from the document that the earlier run left in the store.
    client->answers.erase(SETTINGS);
    client->Answer("https://news.example/banner.bmp", Bmp(5, 4));
    // The destructor of the earlier Banner uninstalled the client, so it is installed again before
    // the Player starts.
    WebClient::Install(client);
    {
        test::Player p("reader-book", store);
        // Set before the first frame. It must equal the address of the earlier run, because a kept
        // document counts only for the address it was fetched from.
        RemoteSettings::Instance->address = SETTINGS;
        Cover& cover = *p.Screen("Cover")->GetComponent<Cover>();
        cover.NewTitlePop = {"NewTitlePopup", &FakePopupTemplate};
        p.ToCover();
        auto* popup = cover.GetComponentInChildren<NewTitlePopupController>();
        ASSERT_TRUE(popup);
        // Checked right after ToCover, with no further frames: the download has ended by the time
        // the cover is up.
        EXPECT_TRUE(popup->Loaded());
        ASSERT_TRUE(madeView->picture);
        EXPECT_EQ(madeView->picture->NativeSize(), (Vec2{5, 4}));
    }
    WebClient::Install(nullptr);
}

TEST(Cover, TheStartUpFetchAnnouncesTheBannerAndTheCoverShowsItsPicture) {
    auto client = std::make_shared<FixedWebClient>();
    client->Answer(SETTINGS, Settings("https://libri.example/nuovo", "it.altro.libro",
                                      "https://news.example/banner.bmp"));
    client->Answer("https://news.example/banner.bmp", Bmp(5, 4));
    WebClient::Install(client);
    {
        test::Player p("reader-book");
        // The player's own remote settings, given an address before their first frame.
        ASSERT_TRUE(RemoteSettings::Instance);
        RemoteSettings::Instance->address = SETTINGS;
        Cover& cover = *p.Screen("Cover")->GetComponent<Cover>();
        cover.NewTitlePop = {"NewTitlePopup", &FakePopupTemplate};
        p.ToCover();
        EXPECT_EQ(p.prefs->GetString("BannerLink"), "https://libri.example/nuovo");
        auto* popup = cover.GetComponentInChildren<NewTitlePopupController>();
        ASSERT_TRUE(popup);
        EXPECT_TRUE(popup->Loaded());
        ASSERT_TRUE(madeView->picture);
        EXPECT_EQ(madeView->picture->NativeSize(), (Vec2{5, 4}));
        // The full list of requests in order: the document once, then the picture it names, with
        // no repeated fetch on the way to the cover.
        EXPECT_EQ(client->requested,
                  (std::vector<std::string>{SETTINGS, "https://news.example/banner.bmp"}));
    }
    WebClient::Install(nullptr);
}
