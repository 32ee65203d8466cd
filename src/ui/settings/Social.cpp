/*
 * Turns the outreach actions into calls on the opener, with a log line instead when an address is
 * missing. The mail actions meet in Mail, which builds the mailto address; the page actions meet
 * in OpenSetting, and Share hands over a title with the page address. The settings are fixed at
 * construction, while the opener is held by reference and so must outlive this object.
 */
#include "ui/settings/Social.h"

#include "base/Log.h"
#include "base/Utf8.h"
#include "ui/AppInfoSO.h"
#include "ui/UrlOpener.h"

namespace bivio {

namespace {

// Every byte of a multi-byte UTF-8 character is 128 or more and fails all three ranges, so
// accented letters count as neither letter nor digit and get escaped.
bool IsAsciiLetterOrDigit(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

}  // namespace

SocialSettings SocialSettings::FromBuild() {
    // The values fill the struct by position. All four fields are strings, so a swapped pair would
    // still compile.
    return {BIVIO_CONTACT_EMAIL, BIVIO_BOOK_PAGES_URL, BIVIO_PUBLISHER_SITE, BIVIO_SOCIAL_PAGE};
}

Social::Social(SocialSettings settings, IUrlOpener& opener, std::string productName)
    : settings(std::move(settings)), opener(opener), productName(std::move(productName)) {}

std::string Social::MyEscapeURL(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    // Form encoding first: letters, digits and the unreserved marks stay, a space is "+",
    // every other byte (reserved, not printable, not ASCII) is "%XX".
    std::string encoded;
    // The byte must be unsigned: a negative char would make the shift below index outside the hex
    // table.
    for (unsigned char c : text) {
        if (IsAsciiLetterOrDigit(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            encoded += static_cast<char>(c);
        } else if (c == ' ') {
            encoded += '+';
        } else {
            encoded += '%';
            // High half first, then low: a line break is 10, giving "%0A", and "è" is two bytes,
            // giving "%C3%A8".
            encoded += hex[c >> 4];
            encoded += hex[c & 15];
        }
    }
    // Mail programs do not read "+" as a space. A "+" of the text is "%2B" by now, so only
    // the spaces change.
    std::string out;
    // For example "a b+c" is "a+b%2Bc" after the first pass and "a%20b%2Bc" here.
    for (char c : encoded) out += c == '+' ? std::string("%20") : std::string(1, c);
    return out;
}

std::string Social::MailAddress(const std::string& to, const std::string& subject,
                                const std::string& body) {
    // Only the subject and body are escaped; the address goes in as it stands, so it must already
    // be fit for a mailto address.
    return "mailto:" + to + "?subject=" + MyEscapeURL(subject) + "&body=" + MyEscapeURL(body);
}

void Social::Mail(const std::string& subject, const std::string& body) {
    if (!HasMail()) {
        Log::Warning("No contact address is set: the mail \"{}\" is not prepared", subject);
        return;
    }
    // With the product name "Demo", ContactUs gives the subject "[Demo] - Contatto", brackets and
    // spaces still unescaped at this point.
    opener.Open(MailAddress(settings.contactEmail, "[" + productName + "] - " + subject, body));
}

void Social::OpenSetting(const std::string& url, const char* what) {
    if (url.empty()) {
        Log::Warning("No address is set for {}", what);
        return;
    }
    opener.Open(url);
}

std::string Social::SitePage(const std::string& path) const {
    // Works on a copy. Trailing slashes go because the paths bring their own: "site//" with
    // "/catalog" gives "site/catalog". A missing site stays empty, so OpenSetting logs it instead
    // of opening a bare path.
    std::string site = settings.siteUrl;
    while (!site.empty() && site.back() == '/') site.pop_back();
    return site.empty() ? "" : site + path;
}

void Social::ContactUs() {
    Mail("Contatto", "");
}

void Social::Feedback() {
    Mail("Feedback", FEEDBACK_BODY);
}

void Social::Apply() {
    Mail("Collaborazione", APPLY_BODY);
}

void Social::IWantMore() {
    Mail("Desidero un altro capitolo!", I_WANT_MORE_BODY);
}

std::string Social::BookPageUrl() const {
    if (!HasShare()) return {};
    return settings.bookPagesUrl + Utf8::ToLower(productName) + ".html";
}

void Social::Share() {
    if (!HasShare()) {
        Log::Warning("No address is set for the book pages: nothing to share");
        return;
    }
    opener.Share(productName, BookPageUrl());
}

void Social::FollowFacebook() {
    OpenSetting(settings.socialPageUrl, "the social-network page");
}

void Social::Catalog() {
    OpenSetting(SitePage("/catalog"), "the catalogue");
}

void Social::Privacy() {
    OpenSetting(SitePage("/privacy"), "the privacy page");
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
    // An empty address skips this check on purpose and reaches OpenSetting, which logs it as not
    // set.
    if (!url.empty() && IUrlOpener::SchemeOf(url) != "https") {
        Log::Warning("The store address {} of {} is not an https address: not opened", url,
                     AppInfoSO::PATH);
        return;
    }
    OpenSetting(url, "this app's store page");
}

}  // namespace bivio
