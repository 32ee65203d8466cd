/*
 * Turns outreach actions (mails, sharing, web pages, the store page) into addresses and passes
 * them to the `IUrlOpener` given at construction. The two mails go through `Mail`, and the single
 * pages through `OpenSetting`; both log a warning and open nothing when the address they need is
 * not set. The store address comes from an asset rather than the settings, so its scheme is
 * checked before it reaches `OpenSetting`.
 */
#include "ui/Social.h"

#include <cctype>

#include "platform/Log.h"
#include "ui/AppInfoSO.h"
#include "ui/UrlOpener.h"

namespace bivio {

SocialSettings SocialSettings::FromBuild() {
    return {BIVIO_CONTACT_EMAIL, BIVIO_BOOK_PAGES_URL, BIVIO_PUBLISHER_SITE, BIVIO_SOCIAL_PAGE};
}

Social::Social(SocialSettings settings, IUrlOpener& opener, std::string productName)
    : settings(std::move(settings)), opener(opener), productName(std::move(productName)) {}

// Works on bytes, so in the C locale a UTF-8 "è" (C3 A8) becomes "%C3%A8", one escape for each
// byte.
std::string Social::MyEscapeURL(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Unsigned, so that bytes above 127 stay non-negative, as `isalnum` and the indexes into `hex`
    // require.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += "%20";
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// Escaping keeps a "&" inside a text from starting a new field: "a & b" goes in as "a%20%26%20b".
// `to` goes in as it stands.
std::string Social::MailAddress(const std::string& to, const std::string& subject,
                                const std::string& body) {
    return "mailto:" + to + "?subject=" + MyEscapeURL(subject) + "&body=" + MyEscapeURL(body);
}

void Social::Mail(const std::string& subject, const std::string& body) {
    if (!HasMail()) {
        Log::Warning("No contact address is set: the mail \"{}\" is not prepared", subject);
        return;
    }
    opener.Open(MailAddress(settings.contactEmail, "[" + productName + "] - " + subject, body));
}

void Social::OpenSetting(const std::string& url, const char* what) {
    if (url.empty()) {
        Log::Warning("No address is set for {}", what);
        return;
    }
    opener.Open(url);
}

void Social::Feedback() {
    Mail("Feedback", FEEDBACK_BODY);
}

void Social::IWantMore() {
    Mail("Desidero un altro capitolo!", I_WANT_MORE_BODY);
}

void Social::Share() {
    if (!HasShare()) {
        Log::Warning("No address is set for the book pages: nothing to share");
        return;
    }
    // Nothing is put between the parts, so `bookPagesUrl` must bring its own final slash: a
    // product "Abc" gives that address followed by "abc.html".
    std::string lower;
    for (unsigned char c : productName) lower += static_cast<char>(std::tolower(c));
    opener.Share(productName, settings.bookPagesUrl + lower + ".html");
}

void Social::FollowFacebook() {
    OpenSetting(settings.socialPageUrl, "the social-network page");
}

void Social::Catalog() {
    // Trailing slashes go first, so "site" and "site//" both give "site/catalog". A site that is
    // empty or only slashes ends as an empty address, which `OpenSetting` logs.
    std::string site = settings.siteUrl;
    while (!site.empty() && site.back() == '/') site.pop_back();
    OpenSetting(site.empty() ? "" : site + "/catalog", "the catalogue");
}

void Social::StoreForThisApp(const Resources& resources, RuntimePlatform platform) {
    if (platform != RuntimePlatform::Android && platform != RuntimePlatform::IPhone) return;
    auto info = AppInfoSO::Load(resources);
    if (!info) {
        Log::Error("The app-information asset {} was not found", AppInfoSO::PATH);
        return;
    }
    // The record comes with the book: its store address opens only as a web page.
    std::string url = info->StoreAddressFor(platform);
    // An empty address passes this test on purpose of order: `OpenSetting` below reports it as not
    // set.
    if (!url.empty() && IUrlOpener::SchemeOf(url) != "https") {
        Log::Warning("The store address {} of {} is not an https address: not opened", url,
                     AppInfoSO::PATH);
        return;
    }
    OpenSetting(url, "this app's store page");
}

}  // namespace bivio
