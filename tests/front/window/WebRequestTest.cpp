// Web requests against a real HTTPS server the test starts on 127.0.0.1: an answer over a
// verified certificate reaches the routine that waits for it; an untrusted certificate, a
// time-out, a 404, an answer too large and an address of another scheme each fail with what
// went wrong, in bounded time. The remote settings take only a JSON object of texts.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "testing/TempDir.h"

#include "base/Log.h"
#include "engine/Engine.h"
#include "front/window/CurlWebClient.h"
#include "services/RemoteSettings.h"
#include "services/WebRequest.h"
#include "testing/HttpsServer.h"

using namespace bivio;
using bivio::test::HttpsServer;

namespace {

using Clock = std::chrono::steady_clock;

// Adds nothing to Behaviour: it gives a test a component to start routines on, which stop when its
// element is destroyed.
struct Host : Behaviour {};

// Frames until `done` holds or `seconds` of real time have passed; false on the time-out.
template <class F>
bool FramesUntil(Engine& engine, F done, double seconds = 10) {
    auto end = Clock::now() + std::chrono::duration<double>(seconds);
    // The condition is asked before the clock, so one that already holds returns true without
    // running a frame, and one met by the last frame counts even if the deadline passed meanwhile.
    while (!done()) {
        if (Clock::now() > end) return false;
        // The engine is told 1/60 s a frame while the loop sleeps about 1 ms, so engine time may
        // run well ahead of the real time that `seconds` counts.
        engine.Frame(1.0f / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// The routine keeps its own share of the request but writes through references, so the caller's
// `out` and `ended` must live as long as it may still resume. `ended` is set last: whoever sees it
// true finds the answer filled in. A routine stopped during the wait writes neither.
Routine Fetch(std::shared_ptr<WebRequest> request, WebResponse& out, bool& ended) {
    co_await WebRequest::Wait(request);
    out = request->Response();
    ended = true;
}

// One request through `client`, waited for by a routine as a screen would.
WebResponse Get(WebClient& client, const std::string& url, const WebLimits& limits = {}) {
    Engine engine;
    auto* host = engine.CreateRoot("host")->AddComponent<Host>();
    WebResponse answer;
    bool ended = false;
    host->StartRoutine(Fetch(client.Get(url, limits), answer, ended));
    // EXPECT, because gtest's ASSERT needs a function returning void. On a time-out the failure is
    // recorded and the caller gets the answer as it was constructed.
    EXPECT_TRUE(FramesUntil(
        engine, [&] { return ended; }, 15))
        << url;
    return answer;
}

}  // namespace

TEST(CurlWebClient, AnAnswerOverAVerifiedCertificateReachesTheWaitingRoutine) {
    HttpsServer server;
    ASSERT_TRUE(server.Running());
    server.Write("settings.json", R"({"BannerLink": "https://example.org/nuovo"})");
    CurlWebClient client({.caFile = server.CaFile()});
    Engine engine;
    auto* host = engine.CreateRoot("host")->AddComponent<Host>();
    WebResponse answer;
    bool ended = false;
    host->StartRoutine(Fetch(client.Get(server.Url("/settings.json")), answer, ended));
    // The engine counts the wait as busy work: a scripted player waits for the answer.
    EXPECT_TRUE(engine.IsBusy());
    // ASSERT, since the checks below mean nothing before the routine has copied the answer.
    ASSERT_TRUE(FramesUntil(engine, [&] { return ended; }));
    EXPECT_TRUE(answer.ok) << answer.error;
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(answer.body, R"({"BannerLink": "https://example.org/nuovo"})");
    EXPECT_FALSE(engine.IsBusy());
}

TEST(CurlWebClient, FailuresSayWhatWentWrongAndEndInTime) {
    HttpsServer server;
    ASSERT_TRUE(server.Running());
    // 10485760 bytes, ten times the 1048576 that the expected messages give as the limit when a
    // request sets none.
    const std::size_t tenMegabytes = 10 * 1024 * 1024;
    struct Case {
        const char* what;
        std::string url;
        std::string ca;
        WebLimits limits;
        long status;
        std::string error;
    };
    WebLimits quick;
    quick.totalTimeout = 0.5;
    std::string port = server.Url("").substr(std::string("https://127.0.0.1:").size());
    // Status 0 means that no HTTP answer was read. The untrusted case asks for a page that would
    // give 404, so its 0 shows that the exchange ended at the certificate. An answer over the
    // limit keeps its 200 though it counts as failed, whether its length was announced or it just
    // kept coming.
    const Case cases[] = {
        {"untrusted certificate",
         server.Url("/missing"),
         server.OtherCaFile(),
         {},
         0,
         "SSL certificate problem"},
        {"time-out", server.Url("/slow"), server.CaFile(), quick, 0, "timed out"},
        {"404", server.Url("/missing"), server.CaFile(), {}, 404, "HTTP 404"},
        {"10 MB announced",
         server.Url("/sized/" + std::to_string(tenMegabytes)),
         server.CaFile(),
         {},
         200,
         "the answer is larger than 1048576 bytes"},
        {"10 MB streamed",
         server.Url("/stream/" + std::to_string(tenMegabytes)),
         server.CaFile(),
         {},
         200,
         "the answer is larger than 1048576 bytes"},
        {"plain http",
         "http://127.0.0.1:" + port + "/missing",
         server.CaFile(),
         {},
         0,
         "the address is not one this request may use: http://127.0.0.1:" + port + "/missing"},
        {"a file",
         "file:///etc/passwd",
         server.CaFile(),
         {},
         0,
         "the address is not one this request may use: file:///etc/passwd"},
        {"no address", "", server.CaFile(), {}, 0, "no address"},
    };
    for (const Case& c : cases) {
        // The authority is fixed when a client is built, hence a client for each case.
        CurlWebClient client({.caFile = c.ca});
        auto start = Clock::now();
        WebResponse r = Get(client, c.url, c.limits);
        EXPECT_FALSE(r.ok) << c.what;
        EXPECT_EQ(r.status, c.status) << c.what;
        // A search, not an equality: libcurl's own messages carry more detail around the expected
        // words.
        EXPECT_NE(r.error.find(c.error), std::string::npos) << c.what << ": " << r.error;
        // An answer that fails hands out no body, not even the page of the 404 or the start of a
        // stream cut at the limit.
        EXPECT_TRUE(r.body.empty()) << c.what;
        // The slow answer takes 5 s: the time-out ends the wait well before.
        EXPECT_LT(Clock::now() - start, std::chrono::seconds(4)) << c.what;
    }
}

TEST(CurlWebClient, ARequestsTrustFileAddsItsAuthoritiesAndNeverTurnsTheCheckOff) {
    HttpsServer server;
    ASSERT_TRUE(server.Running());
    server.Write("settings.json", "{}");
    struct Case {
        const char* what;
        std::string clientCa, trustFile;
        bool ok;
        std::string error;
    };
    const std::string missing = (server.dir / "no-such.pem").string();
    // The two trust files add up: one that fits is enough, whichever side names it. In the last
    // case the client's own file would do, yet a trust file that cannot be read fails the request
    // instead of being passed over.
    const Case cases[] = {
        {"the request's own authority signed it", server.OtherCaFile(), server.CaFile(), true, ""},
        {"the client's trust stays beside it", server.CaFile(), server.OtherCaFile(), true, ""},
        {"neither signed it", server.OtherCaFile(), server.OtherCaFile(), false,
         "SSL certificate problem"},
        {"no such file", server.CaFile(), missing, false,
         "the trust file cannot be read: " + missing},
    };
    for (const Case& c : cases) {
        CurlWebClient client({.caFile = c.clientCa});
        WebLimits limits;
        limits.trustFile = c.trustFile;
        WebResponse r = Get(client, server.Url("/settings.json"), limits);
        EXPECT_EQ(r.ok, c.ok) << c.what << ": " << r.error;
        // Successful cases have no error text to look for, and searching for an empty string would
        // match anything.
        if (!c.ok) EXPECT_NE(r.error.find(c.error), std::string::npos) << c.what << ": " << r.error;
    }
}

TEST(CurlWebClient, AStoppedWaitCancelsItsRequest) {
    HttpsServer server;
    ASSERT_TRUE(server.Running());
    // Taken before the client exists, so that the bound at the end also covers the time its
    // destructor takes.
    auto start = Clock::now();
    // Declared outside the block so that the request can still be asked for its state once engine
    // and client are gone. Inside, the client comes before the engine and is therefore destroyed
    // after it.
    std::shared_ptr<WebRequest> request;
    {
        CurlWebClient client({.caFile = server.CaFile()});
        Engine engine;
        Element* root = engine.CreateRoot("popup");
        auto* host = root->AddComponent<Host>();
        request = client.Get(server.Url("/slow"));
        WebResponse answer;
        bool ended = false;
        host->StartRoutine(Fetch(request, answer, ended));
        engine.Frame(1.0f / 60);
        root->Destroy();
        // The cancellation is looked for after one more frame, not straight after Destroy.
        engine.Frame(1.0f / 60);
        EXPECT_TRUE(request->Cancelled());
        EXPECT_FALSE(engine.IsBusy());
        // The routine was stopped at its co_await, so the lines of Fetch after it did not run.
        EXPECT_FALSE(ended);
    }
    // The client's end waited for its worker, which gave up without the 5 s answer.
    EXPECT_TRUE(request->Done());
    EXPECT_EQ(request->Response().error, "cancelled");
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(4));
}

TEST(FixedWebClient, AnswersFromItsTableWithinTheSameLimits) {
    FixedWebClient client;
    client.Answer("https://example.org/a", "abc");
    WebLimits small;
    // "abc" has 3 bytes: one more than this limit, well within the default used by the request
    // before.
    small.maxBytes = 2;
    EXPECT_EQ(Get(client, "https://example.org/a").body, "abc");
    EXPECT_EQ(Get(client, "https://example.org/a", small).error,
              "the answer is larger than 2 bytes");
    EXPECT_EQ(Get(client, "https://example.org/b").error, "no answer for https://example.org/b");
    // The scheme is judged before the table is searched; otherwise the error would be the "no
    // answer for" of the previous line.
    EXPECT_EQ(Get(client, "HTTP://example.org/a").error,
              "the address is not one this request may use: HTTP://example.org/a");
    WebLimits files;
    files.schemes = {"https", "file"};
    client.Answer("file:///book/Capitolo.txt", "1\n");
    WebResponse file = Get(client, "file:///book/Capitolo.txt", files);
    EXPECT_TRUE(file.ok);
    // A file comes without an HTTP status, so success has to be read from `ok`.
    EXPECT_EQ(file.status, 0);
    // Without a client installed the process is offline.
    EXPECT_FALSE(Get(WebClient::Current(), "https://example.org/a").ok);
}

namespace {

// Remote settings on a root of their own, fetched through `client`.
struct Remote {
    // The client is installed first, and address, clock and counter are set before any frame runs,
    // so the fetch at start sees them all. The lambdas hold `this`: a Remote must stay where it
    // was built.
    explicit Remote(std::string address, std::shared_ptr<WebClient> client) {
        WebClient::Install(std::move(client));
        Element* root = engine.CreateRoot("Game");
        settings = root->AddComponent<RemoteSettings>();
        settings->address = std::move(address);
        settings->clock = [this] { return now; };
        settings->OnUpdated.Add([this] { ++updates; });
    }
    // The installed client is shared by the whole process; taking it out keeps the next test from
    // fetching through this one's.
    ~Remote() { WebClient::Install(nullptr); }
    // IsStarted matters before the first frame, when nothing is being fetched yet and the settings
    // would pass for settled. After FetchIfOlderThan this relies on Fetching being true at once if
    // a fetch began; if none did, it returns without a frame.
    bool Settle() {
        return FramesUntil(engine,
                           [this] { return settings->IsStarted() && !settings->Fetching(); });
    }
    Engine engine;
    RemoteSettings* settings = nullptr;
    // Seconds, moved by the tests alone: frames do not age the settings.
    double now = 1000;
    int updates = 0;
};

}  // namespace

TEST(RemoteSettings, FetchedAtStartAndAgainOnlyWhenOlderThanAnHour) {
    auto client = std::make_shared<FixedWebClient>();
    const std::string url = "https://example.org/settings.json";
    client->Answer(url, R"({"BannerLink": "https://example.org/a", "BannerAppId": "x"})");
    Remote remote(url, client);
    EXPECT_EQ(RemoteSettings::Instance, remote.settings);
    ASSERT_TRUE(remote.Settle());
    EXPECT_EQ(remote.updates, 1);
    EXPECT_EQ(remote.settings->GetString("BannerLink"), "https://example.org/a");
    EXPECT_EQ(remote.settings->GetString("BannerImageUrl"), "");

    client->Answer(url, R"({"BannerLink": "https://example.org/b"})");
    // 3599 s after the first fetch is still too young, so the new answer stays unread. The 2 s
    // added below make 3601, past the hour, and the second fetch goes out.
    remote.now += 3599;
    remote.settings->FetchIfOlderThan();
    ASSERT_TRUE(remote.Settle());
    EXPECT_EQ(remote.updates, 1);
    remote.now += 2;
    remote.settings->FetchIfOlderThan();
    ASSERT_TRUE(remote.Settle());
    EXPECT_EQ(remote.updates, 2);
    // A value the new document lacks reads empty.
    EXPECT_EQ(remote.settings->GetString("BannerLink"), "https://example.org/b");
    EXPECT_EQ(remote.settings->GetString("BannerAppId"), "");
    // One request at start and one at 3601 s: the call at 3599 s sent none.
    EXPECT_EQ(client->requested.size(), 2u);
}

TEST(RemoteSettings, WithoutAnAddressNothingIsFetched) {
    auto client = std::make_shared<FixedWebClient>();
    Remote remote("", client);
    remote.engine.Frame(1.0f / 60);
    // With an age of 0 any settings are old enough, so the empty address is what holds the fetch
    // back.
    remote.settings->FetchIfOlderThan(0);
    remote.engine.Frame(1.0f / 60);
    EXPECT_TRUE(client->requested.empty());
    EXPECT_EQ(remote.updates, 0);
    EXPECT_EQ(RemoteSettings::BuildAddress(), "");
}

TEST(RemoteSettings, AnythingButAnObjectOfTextsIsLoggedAndIgnored) {
    const std::string url = "https://example.org/settings.json";
    // An empty body counts as not JSON. The last document has a good BannerLink beside a null: one
    // bad value rejects the whole document, so the good one is not taken over either.
    const std::pair<const char*, const char*> documents[] = {
        {"{\"BannerLink\": ", "not JSON"},
        {"", "not JSON"},
        {"[\"BannerLink\"]", "not a JSON object"},
        {"\"https://example.org\"", "not a JSON object"},
        {R"({"BannerLink": 5})", "the value of \"BannerLink\" is not a text"},
        {R"({"BannerLink": "https://example.org/x", "BannerAppId": null})",
         "the value of \"BannerAppId\" is not a text"},
    };
    for (const auto& [document, why] : documents) {
        auto client = std::make_shared<FixedWebClient>();
        client->Answer(url, R"({"BannerLink": "https://example.org/kept"})");
        Remote remote(url, client);
        ASSERT_TRUE(remote.Settle());
        client->Answer(url, document);
        // An age of exactly REFRESH_SECONDS is enough for a new fetch; the warning expected below
        // comes from it.
        remote.now += RemoteSettings::REFRESH_SECONDS;
        // Opened after the first fetch, so it holds what the second one logs.
        LogCapture log;
        remote.settings->FetchIfOlderThan();
        ASSERT_TRUE(remote.Settle());
        EXPECT_EQ(log.Texts(LogLevel::Warning),
                  std::vector<std::string>{"Remote settings from " + url + " ignored: " + why})
            << document;
        EXPECT_EQ(remote.updates, 1) << document;
        EXPECT_EQ(remote.settings->GetString("BannerLink"), "https://example.org/kept");
    }
}

TEST(RemoteSettings, ServerFaultsAreLoggedAndHarmless) {
    HttpsServer server;
    ASSERT_TRUE(server.Running());
    server.Write("good.json", R"({"BannerLink": "https://example.org/a"})");
    server.Write("bad.json", R"({"BannerLink": )");
    // Well-formed JSON, so that its size is the one reason to refuse it. The limit here is the
    // settings' own 65536 bytes, tighter than the default of a plain request.
    server.Write("big.json", "{\"BannerLink\": \"" + std::string(10 * 1024 * 1024, 'a') + "\"}");
    struct Fault {
        std::string path;
        std::string line;
        std::string ca;  // the authority the faulty fetch trusts
    };
    const Fault faults[] = {
        {"/missing.json",
         "Remote settings not fetched from " + server.Url("/missing.json") + ": HTTP 404",
         server.CaFile()},
        {"/bad.json", "Remote settings from " + server.Url("/bad.json") + " ignored: not JSON",
         server.CaFile()},
        {"/big.json",
         "Remote settings not fetched from " + server.Url("/big.json") +
             ": the answer is larger than 65536 bytes",
         server.CaFile()},
        {"/slow",
         "Remote settings not fetched from " + server.Url("/slow") + ": Operation timed out",
         server.CaFile()},
        {"/good.json",
         "Remote settings not fetched from " + server.Url("/good.json") +
             ": SSL certificate problem: unable to get local issuer certificate",
         server.OtherCaFile()},
    };
    // Each round first fetches good settings through a client that trusts the server, then changes
    // client and address and fetches again. The values of the first fetch must survive the fault.
    for (const Fault& f : faults) {
        Remote remote(server.Url("/good.json"),
                      std::make_shared<CurlWebClient>(CurlOptions{.caFile = server.CaFile()}));
        ASSERT_TRUE(remote.Settle());
        ASSERT_EQ(remote.updates, 1);
        // The settings use the client installed at the time of each fetch: had they kept the first
        // one, the /good.json round would succeed instead of failing on its certificate.
        WebClient::Install(std::make_shared<CurlWebClient>(CurlOptions{.caFile = f.ca}));
        // Shortened after the good fetch, which keeps its normal time; /slow, with its 5 s, is cut
        // off by it.
        remote.settings->limits.totalTimeout = 0.5;
        remote.settings->address = server.Url(f.path);
        remote.now += RemoteSettings::REFRESH_SECONDS;
        LogCapture log;
        remote.settings->FetchIfOlderThan();
        ASSERT_TRUE(remote.Settle());
        auto warnings = log.Texts(LogLevel::Warning);
        ASSERT_EQ(warnings.size(), 1u) << f.path;
        // Compares the beginning of the line, as libcurl may add details such as the time elapsed.
        EXPECT_EQ(warnings[0].rfind(f.line, 0), 0u) << warnings[0];
        EXPECT_EQ(remote.updates, 1) << f.path;
        EXPECT_EQ(remote.settings->GetString("BannerLink"), "https://example.org/a") << f.path;
    }
}

TEST(CurlWebClient, FileAddressesWhenTheCallerAllowsThem) {
    test::TempDir dir;
    // The unnamed stream is closed at the end of this statement, so the text is on disk before the
    // client reads it.
    std::ofstream(dir / "Capitolo.txt") << "#1\nInizio.\n";
    const std::string url = "file://" + (dir / "Capitolo.txt").string();
    CurlWebClient client;
    WebLimits limits;
    limits.schemes = {"https", "file"};
    WebResponse r = Get(client, url, limits);
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.body, "#1\nInizio.\n");
    WebResponse missing = Get(client, url + ".manca", limits);
    EXPECT_FALSE(missing.ok);
    EXPECT_FALSE(missing.error.empty());
    // The text has 11 bytes, so a limit of 4 refuses it: files are measured like answers from the
    // network.
    limits.maxBytes = 4;
    EXPECT_EQ(Get(client, url, limits).error, "the answer is larger than 4 bytes");
    // Not allowed by default.
    EXPECT_EQ(Get(client, url).error, "the address is not one this request may use: " + url);
}
