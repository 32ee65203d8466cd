// The outreach actions: the exact address each one opens, nothing without its address, the
// escaping of mail subjects and bodies, and the openers: web pages and mails only, a store page
// from the book's app-information record only over https, sharing on the desktop through the
// clipboard, and text mode without a display printing what it would open.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/Log.h"
#include "services/Clipboard.h"
#include "services/Resources.h"
#include "ui/UrlOpener.h"
#include "ui/settings/Social.h"

using namespace bivio;
namespace fs = std::filesystem;

// The argument is the command that gets the address. "true" ignores its arguments and succeeds, so
// accepted addresses report success without a browser starting.
TEST(UrlOpener, OpensOnlyWebPagesAndMails) {
    XdgUrlOpener opener("true");
    LogCapture log;
    for (const char* url : {"https://example.org/", "HTTP://example.org", "mailto:a@example.org"})
        EXPECT_TRUE(opener.Open(url)) << url;
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "ssh://host",
                            "x-scheme-handler:run", "intent://x"})
        EXPECT_FALSE(opener.Open(url)) << url;
    // One warning for each of the five refused addresses and none for the three accepted ones.
    EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 5u);
    EXPECT_EQ(IUrlOpener::SchemeOf("HtTpS://x"), "https");
    EXPECT_EQ(IUrlOpener::SchemeOf("/etc/passwd"), "");
}

TEST(Social, TheStorePageOfTheBookOpensOnlyOverHttps) {
    // The process id in the name keeps test processes running at the same time out of each other's
    // directory.
    auto dir = fs::temp_directory_path() / ("bivio-social-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    {
        // The stream is a temporary that closes at the end of this statement, so the record is
        // completely written before Resources reads it.
        std::ofstream(dir / "AppInfo.json")
            << R"({"AppleId": "https://apps.example/id1", "GoogleId": "intent://details?id=x"})";
    }
    Resources resources(dir);
    // The same directory serves as resource root and as book folder, so the record just written is
    // the one found.
    resources.SetBookFolder(dir);
    RecordingUrlOpener opener;
    // The settings are empty: store addresses come from the book's record and need none of them.
    Social social({}, opener, "bivio");
    LogCapture log;
    // The platform picks the field: AppleId for the iPhone, GoogleId for Android. The first is an
    // https address and opens; the second has the scheme "intent" and only leaves a warning.
    social.StoreForThisApp(resources, RuntimePlatform::IPhone);
    social.StoreForThisApp(resources, RuntimePlatform::Android);
    EXPECT_EQ(opener.opened, std::vector<std::string>{"https://apps.example/id1"});
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              std::vector<std::string>{"The store address intent://details?id=x of Book/AppInfo "
                                       "is not an https address: not opened"});
    // The checks above are EXPECT, which don't end the test, so the directory is removed even when
    // one of them fails.
    fs::remove_all(dir);
}

namespace {

// The site ends in a slash here, unlike in SettingsTest, and the expected catalogue address is the
// same, with a single slash: both spellings must work.
const SocialSettings ALL{"libri@example.org", "https://example.org/libri/", "https://example.org/",
                         "https://social.example/libri"};

}  // namespace

TEST(Social, EveryOperationOpensItsExactAddress) {
    struct Case {
        const char* what;
        // A pointer to member lets one loop run operations that share this signature, so a new one
        // needs only a new row.
        void (Social::*operation)();
        std::string opened;
    };
    // The subject is the title in brackets, " - " and the topic, escaped as a whole: "[Titolo Due]
    // - Contatto" becomes "%5BTitolo%20Due%5D%20-%20Contatto". An empty body still leaves
    // "&body=". Some literals are split inside an escape, as in "cosa%" and "20pensi", which the
    // language joins to "cosa%20pensi"; keep both halves when editing them.
    const Case cases[] = {
        {"contact", &Social::ContactUs,
         "mailto:libri@example.org?subject=%5BTitolo%20Due%5D%20-%20Contatto&body="},
        {"feedback", &Social::Feedback,
         "mailto:libri@example.org?subject=%5BTitolo%20Due%5D%20-%20Feedback&body=Dicci%20cosa%"
         "20pensi%2C%20per%20noi%20%C3%A8%20molto%20importante%21%0A%0AGrazie%21"},
        {"apply", &Social::Apply,
         "mailto:libri@example.org?subject=%5BTitolo%20Due%5D%20-%20Collaborazione&body=Siamo%"
         "20in%20cerca%20di%20autori%20per%20scrivere%20il%20prossimo%20Lumeria%20Book.%"
         "0AScrivici%20se%20vuoi%20iniziare%20una%20collaborazione%21"},
        {"sequel", &Social::IWantMore,
         "mailto:libri@example.org?subject=%5BTitolo%20Due%5D%20-%20Desidero%20un%20altro%"
         "20capitolo%21&body=Se%20ti%20%C3%A8%20piaciuto%20questo%20Lumeria%20Book%20e%"
         "20desideri%20che%20ci%20sia%20un%20seguito...%20faccelo%20sapere%21"},
        {"follow", &Social::FollowFacebook, "https://social.example/libri"},
        {"catalogue", &Social::Catalog, "https://example.org/catalog"},
        {"privacy", &Social::Privacy, "https://example.org/privacy"},
    };
    for (const Case& c : cases) {
        // A new opener for each row, so the list must hold exactly the one address of that
        // operation.
        RecordingUrlOpener opener;
        Social social(ALL, opener, "Titolo Due");
        (social.*c.operation)();
        EXPECT_EQ(opener.opened, std::vector<std::string>{c.opened}) << c.what;
        EXPECT_TRUE(opener.shared.empty());
    }
    RecordingUrlOpener opener;
    // The title reaches the opener unchanged, while the page name is in lower case, the accented À
    // included. The space stays a space: unlike a mail subject, the page address is not escaped.
    Social social(ALL, opener, "CITTÀ Nuova");
    social.Share();
    ASSERT_EQ(opener.shared.size(), 1u);
    EXPECT_EQ(opener.shared[0].first, "CITTÀ Nuova");
    EXPECT_EQ(opener.shared[0].second, "https://example.org/libri/città nuova.html");
    // The desktop has no store: nothing opens.
    Resources resources(BIVIO_RESOURCES_DIR);
    // The same opener is used as for sharing, which must not have opened anything either.
    social.StoreForThisApp(resources, RuntimePlatform::Linux);
    EXPECT_TRUE(opener.opened.empty());
}

TEST(Social, AnOperationWithoutItsAddressDoesNothing) {
    RecordingUrlOpener opener;
    // Empty settings switch off every operation, although the title is there.
    Social social({}, opener, "Titolo");
    EXPECT_FALSE(social.HasMail());
    EXPECT_FALSE(social.HasShare());
    EXPECT_FALSE(social.HasFollow());
    EXPECT_FALSE(social.HasCatalog());
    EXPECT_FALSE(social.HasPrivacy());
    LogCapture log;
    for (auto op : {&Social::ContactUs, &Social::Feedback, &Social::Apply, &Social::IWantMore,
                    &Social::Share, &Social::FollowFacebook, &Social::Catalog, &Social::Privacy})
        (social.*op)();
    EXPECT_TRUE(opener.opened.empty());
    EXPECT_TRUE(opener.shared.empty());
    // Eight operations, eight warnings: each one reports that it did nothing, and does so once.
    EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 8u);
    // Without its base the page address is empty as a whole, not a bare "titolo.html".
    EXPECT_EQ(social.BookPageUrl(), "");
    // The counterpart: with every address set the same questions must all answer yes, so the
    // checks above can't pass by always getting no.
    Social all(ALL, opener, "Titolo");
    EXPECT_TRUE(all.HasMail() && all.HasShare() && all.HasFollow() && all.HasCatalog() &&
                all.HasPrivacy());
}

TEST(Social, MyEscapeURLEncodesUtf8BytesAndWritesSpacesAsPercent20) {
    // Letters, digits and "-_.~" stay; every other byte becomes a percent sign and two upper-case
    // hex digits. Work is by byte, not by character: "€" is three bytes in UTF-8 and gives three
    // escapes. A percent sign is escaped too, so "%20" becomes "%2520" and text must be escaped
    // only once. The row with the zero byte passes its length because the literal alone would end
    // at "a".
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"[Titolo] - Feedback", "%5BTitolo%5D%20-%20Feedback"},
        {"Az09", "Az09"},
        {"-_.~", "-_.~"},
        {" ", "%20"},
        {"  a  ", "%20%20a%20%20"},
        {"+", "%2B"},
        {"a+b c", "a%2Bb%20c"},
        {"%20", "%2520"},
        {":/?#[]@", "%3A%2F%3F%23%5B%5D%40"},
        {"!$&'()*,;=", "%21%24%26%27%28%29%2A%2C%3B%3D"},
        {"\"<>\\^`{|}", "%22%3C%3E%5C%5E%60%7B%7C%7D"},
        {"\n\r\t", "%0A%0D%09"},
        {std::string("a\0b", 3), "a%00b"},
        {"\x7f", "%7F"},
        {"è", "%C3%A8"},
        {"Perché sì", "Perch%C3%A9%20s%C3%AC"},
        {"€", "%E2%82%AC"},
        {"🎲", "%F0%9F%8E%B2"},
        {"\xff", "%FF"},  // not UTF-8: its byte all the same
    };
    for (const auto& [text, escaped] : cases) EXPECT_EQ(Social::MyEscapeURL(text), escaped) << text;
}

TEST(UrlOpener, TheDesktopSharesByCopyingTheLinkAndTellingTheReader) {
    auto clipboard = std::make_shared<RecordingClipboard>();
    // The clipboard is installed for the whole process, so it has to be taken out again before the
    // test ends; the second half below does that.
    Clipboard::Install(clipboard);
    XdgUrlOpener opener("true");
    std::vector<std::string> told;
    // Captures the list by reference, so the opener may share or open only while the list is in
    // scope.
    opener.tell = [&](const std::string&, const std::string& m) { told.push_back(m); };
    Social social(ALL, opener, "Titolo");
    social.Share();
    // The title "Titolo" gives the page "titolo.html". Only the link is copied, without the title.
    EXPECT_EQ(clipboard->texts, std::vector<std::string>{"https://example.org/libri/titolo.html"});
    EXPECT_EQ(told, std::vector<std::string>{"Link copiato"});
    // Without a clipboard (no window) nothing is copied and the reader is told nothing.
    Clipboard::Install(nullptr);
    LogCapture log;
    // Share reports the failure by its result and a warning that holds the link. The count of
    // messages stays at 1, the one from the successful copy.
    EXPECT_FALSE(opener.Share("Titolo", "https://example.org/libri/titolo.html"));
    EXPECT_EQ(told.size(), 1u);
    EXPECT_EQ(
        log.Texts(LogLevel::Warning),
        std::vector<std::string>{
            "No clipboard to copy the shared text to: https://example.org/libri/titolo.html"});
}

TEST(UrlOpener, TextModeWithoutADisplayPrintsWhatItWouldOpen) {
    std::ostringstream out;
    // With no second argument there is no opener to pass addresses on to, so they are written to
    // the stream.
    PrintingUrlOpener opener(out);
    LogCapture log;
    EXPECT_TRUE(opener.Open("https://example.org/privacy"));
    EXPECT_TRUE(opener.Open("mailto:libri@example.org?subject=x"));
    EXPECT_FALSE(opener.Open("file:///etc/passwd"));
    EXPECT_TRUE(opener.Share("Titolo", "https://example.org/libri/titolo.html"));
    // Three lines for four calls: the refused address leaves nothing in the stream, only the
    // warning checked next. Opened addresses and shared links have different labels.
    EXPECT_EQ(out.str(),
              "Indirizzo: https://example.org/privacy\n"
              "Indirizzo: mailto:libri@example.org?subject=x\n"
              "Link: https://example.org/libri/titolo.html\n");
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              std::vector<std::string>{"Not an address to open: file:///etc/passwd"});
    // With a display, addresses open in the browser; sharing still prints.
    auto browser = std::make_shared<RecordingUrlOpener>();
    std::ostringstream shown;
    // The second argument is the opener that takes the addresses. Once it has one, nothing may be
    // printed for them, so the stream stays empty.
    PrintingUrlOpener withDisplay(shown, browser);
    withDisplay.Open("https://example.org/privacy");
    EXPECT_EQ(browser->opened, std::vector<std::string>{"https://example.org/privacy"});
    EXPECT_EQ(shown.str(), "");
}

TEST(UrlOpener, AMailAddressLosesTheFieldsThatWouldAttachFiles) {
    // Only the fields of a mail (to, cc, bcc, subject, body, in-reply-to) go on to the mail
    // program, named in any case and percent-encoded or not; what a value holds is its own.
    const std::pair<std::string, std::string> cases[] = {
        {"mailto:a@x.org?subject=Ciao&attach=/etc/passwd&body=b",
         "mailto:a@x.org?subject=Ciao&body=b"},
        {"mailto:a@x.org?ATTACHMENT=%2Fetc%2Fpasswd", "mailto:a@x.org"},
        {"mailto:a@x.org?%61ttach=/etc/passwd&cc=b@x.org", "mailto:a@x.org?cc=b@x.org"},
        {"MailTo:a@x.org?Attach=~/.ssh/id_rsa&attach=x", "MailTo:a@x.org"},
        {"mailto:a@x.org?x-attach=1&In-Reply-To=%3Cid%3E&BCC=c@x.org&to=d@x.org",
         "mailto:a@x.org?In-Reply-To=%3Cid%3E&BCC=c@x.org&to=d@x.org"},
        {"mailto:a@x.org?attach", "mailto:a@x.org"},
        {"mailto:a@x.org?subject=a%26attach%3D%2Fetc%2Fpasswd",
         "mailto:a@x.org?subject=a%26attach%3D%2Fetc%2Fpasswd"},
        {"mailto:a@x.org", "mailto:a@x.org"},
        {"https://x.org/?attach=/etc/passwd", "https://x.org/?attach=/etc/passwd"},
    };
    // Fields are judged by their decoded name without regard to case: "%61ttach" reads as "attach"
    // and is dropped, and so is "x-attach", as it is not on the list. Values are left encoded, so
    // "attach" inside a subject remains. When no field is left the question mark goes too. The
    // https row is unchanged, since the rule is for mail addresses only.
    for (const auto& [url, safe] : cases) {
        LogCapture log;
        EXPECT_EQ(IUrlOpener::SafeAddress(url), safe) << url;
        // One warning for each address that was changed, not for each field: the row with both
        // "Attach" and "attach" still gives one. An unchanged address gives none.
        EXPECT_EQ(log.Texts(LogLevel::Warning).size(), url == safe ? 0u : 1u) << url;
    }
    // What the openers hand on is the safe address.
    std::ostringstream out;
    PrintingUrlOpener opener(out);
    // The dropped field comes first here, so the subject has to move up behind the question mark.
    EXPECT_TRUE(opener.Open("mailto:a@x.org?attach=/etc/passwd&subject=Ciao"));
    EXPECT_EQ(out.str(), "Indirizzo: mailto:a@x.org?subject=Ciao\n");
}

TEST(UrlOpener, ARefusedLinkIsToldToTheReader) {
    std::vector<std::pair<std::string, std::string>> told;
    // One recorder serves both openers, which must tell the reader the same title and message.
    auto record = [&](const std::string& title, const std::string& message) {
        told.emplace_back(title, message);
    };
    const std::pair<std::string, std::string> refused{"Link", IUrlOpener::LINK_REFUSED};
    XdgUrlOpener desktop("true");
    desktop.tell = record;
    std::ostringstream out;
    PrintingUrlOpener printing(out);
    printing.tell = record;
    // The casts are needed because the elements of a braced list in a range-for must have one
    // type.
    for (IUrlOpener* opener :
         {static_cast<IUrlOpener*>(&desktop), static_cast<IUrlOpener*>(&printing)}) {
        // Both openers write to the same list, so it is emptied before each one's turn.
        told.clear();
        LogCapture log;
        EXPECT_FALSE(opener->Open("file:///etc/passwd"));
        // An empty address is refused like one with a wrong scheme, and its warning ends right
        // after the colon and space.
        EXPECT_FALSE(opener->Open(""));
        EXPECT_TRUE(opener->Open("https://example.org/"));
        // Two refusals give two messages; the accepted address tells the reader nothing.
        EXPECT_EQ(told, (std::vector<std::pair<std::string, std::string>>{refused, refused}));
        EXPECT_EQ(log.Texts(LogLevel::Warning),
                  (std::vector<std::string>{"Not an address to open: file:///etc/passwd",
                                            "Not an address to open: "}));
    }
    // Only the printing opener writes here, and only for the address it accepted.
    EXPECT_EQ(out.str(), "Indirizzo: https://example.org/\n");
}
