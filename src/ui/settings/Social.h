// The outreach actions: prepared mails to the publisher (contact, feedback, the call for
// authors, the wish for a sequel), sharing the book's web page, the publisher's pages
// (catalogue, privacy, social network) and the app's store page. The publisher's addresses
// are build settings; an action whose address is not set does nothing (and says so in the
// log), and `Has…` tells the screens which ones to offer.
#pragma once

#include <string>

#include "services/AppInfo.h"

namespace bivio {

class IUrlOpener;
class Resources;

struct SocialSettings {
    std::string contactEmail;   // every prepared mail
    std::string bookPagesUrl;   // base of the hosted book pages, ending with "/"
    std::string siteUrl;        // the publisher's site (catalogue, privacy)
    std::string socialPageUrl;  // the publisher's page on the social network

    // The values this program was built with (empty unless the build set them).
    static SocialSettings FromBuild();
};

class Social {
  public:
    Social(SocialSettings settings, IUrlOpener& opener, std::string productName);

    // Prepared mails.
    void ContactUs();
    void Feedback();
    void Apply();
    void IWantMore();
    // The share sheet with the hosted page of this book.
    void Share();
    void FollowFacebook();
    void Catalog();
    void Privacy();
    // The app's page in the store of `platform` (from the record "Book/AppInfo"); nothing on
    // other platforms.
    void StoreForThisApp(const Resources& resources, RuntimePlatform platform);

    // For ContactUs, Feedback, Apply and IWantMore.
    bool HasMail() const { return !settings.contactEmail.empty(); }
    bool HasShare() const { return !settings.bookPagesUrl.empty(); }
    bool HasFollow() const { return !settings.socialPageUrl.empty(); }
    bool HasCatalog() const { return !settings.siteUrl.empty(); }
    bool HasPrivacy() const { return !settings.siteUrl.empty(); }

    // The page `Share` offers: the base of the book pages, the product name in lower case,
    // ".html"; empty without the base.
    std::string BookPageUrl() const;

    // Percent-encodes UTF-8 text for an address; spaces become "%20" (never "+").
    static std::string MyEscapeURL(const std::string& text);
    // "mailto:" + address + "?subject=" + escaped subject + "&body=" + escaped body.
    static std::string MailAddress(const std::string& to, const std::string& subject,
                                   const std::string& body);

    static inline const std::string FEEDBACK_BODY =
        "Dicci cosa pensi, per noi è molto importante!\n\nGrazie!";
    static inline const std::string APPLY_BODY =
        "Siamo in cerca di autori per scrivere il prossimo Lumeria Book.\nScrivici se vuoi "
        "iniziare una collaborazione!";
    static inline const std::string I_WANT_MORE_BODY =
        "Se ti è piaciuto questo Lumeria Book e desideri che ci sia un seguito... faccelo "
        "sapere!";
    // What the reader is told once the desktop has copied the shared page's address.
    static inline const std::string LINK_COPIED = "Link copiato";

  private:
    void Mail(const std::string& subject, const std::string& body);
    void OpenSetting(const std::string& url, const char* what);
    // The publisher's site at `path`, or empty without the site.
    std::string SitePage(const std::string& path) const;

    SocialSettings settings;
    IUrlOpener& opener;
    std::string productName;
};

}  // namespace bivio
