// The addresses the outreach actions may open: web pages and mails only, and a store page
// from the book's app-information record only over https.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/Log.h"
#include "platform/Resources.h"
#include "ui/Social.h"
#include "ui/UrlOpener.h"

using namespace bivio;
namespace fs = std::filesystem;

TEST(UrlOpener, OpensOnlyWebPagesAndMails) {
    XdgUrlOpener opener("true");
    LogCapture log;
    for (const char* url : {"https://example.org/", "HTTP://example.org", "mailto:a@example.org"})
        EXPECT_TRUE(opener.Open(url)) << url;
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "ssh://host",
                            "x-scheme-handler:run", "intent://x"})
        EXPECT_FALSE(opener.Open(url)) << url;
    EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 5u);
    EXPECT_EQ(IUrlOpener::SchemeOf("HtTpS://x"), "https");
    EXPECT_EQ(IUrlOpener::SchemeOf("/etc/passwd"), "");
}

TEST(Social, TheStorePageOfTheBookOpensOnlyOverHttps) {
    auto dir = fs::temp_directory_path() / ("bivio-social-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    {
        std::ofstream(dir / "AppInfo.json")
            << R"({"AppleId": "https://apps.example/id1", "GoogleId": "intent://details?id=x"})";
    }
    Resources resources(dir);
    resources.SetBookFolder(dir);
    RecordingUrlOpener opener;
    Social social({}, opener, "bivio");
    LogCapture log;
    social.StoreForThisApp(resources, RuntimePlatform::IPhone);
    social.StoreForThisApp(resources, RuntimePlatform::Android);
    EXPECT_EQ(opener.opened, std::vector<std::string>{"https://apps.example/id1"});
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              std::vector<std::string>{"The store address intent://details?id=x of Book/AppInfo "
                                       "is not an https address: not opened"});
    fs::remove_all(dir);
}
