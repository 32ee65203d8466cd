// The news banner that the publisher switches on remotely: whether a new title is pending
// ("HasNewBanner" in the preference store) and which link was announced last ("BannerLink").
// Each refresh of the remote settings runs `RemoteSettingUpdateHandler`: a remote link that
// differs from the one announced last raises the flag, unless the banner advertises this very
// app. So each distinct link is announced once; clearing the flag ends the announcement.
// Lives for the whole run, beside the remote settings.
#pragma once

#include <string>

#include "base/Event.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "services/RemoteSettings.h"

namespace bivio {

class IUrlOpener;

class RemoteSettingBanner : public Behaviour {
  public:
    static inline const std::string REMOTE_BANNER_IMAGE_URL = "BannerImageUrl";
    static inline const std::string REMOTE_BANNER_LINK = "BannerLink";
    static inline const std::string REMOTE_BANNER_APP_ID = "BannerAppId";
    static inline const std::string HAS_NEW_BANNER = "HasNewBanner";

    // The first one awakened; null when none is there.
    static RemoteSettingBanner* Instance;

    // The remote settings it listens to: `RemoteSettings::Instance` unless set before Awake.
    Ref<RemoteSettings> remote;
    // The running app's identifier, which a banner never advertises.
    std::string appId;

    // Clears the cache under the debug switch RESET_NEW_BANNER_CACHE, then listens.
    void Awake() override;
    void OnDestroy() override;

    bool HasNewBanner() const;
    std::string GetBannerLink() const;
    // The remote value at this moment (not kept).
    std::string GetBannerImageUrl() const;
    void DeleteHasNewBanner();

    bool ShouldShowBanner(const std::string& remoteLink, const std::string& localLink) const;
    void RemoteSettingUpdateHandler();

    // Opens the announced link with `opener` and ends the announcement: the settings panel's
    // news entry and the new-title popup's store button.
    void OpenBannerLink(IUrlOpener& opener);

  private:
    std::string Remote(const std::string& key) const;
    // Writes the store out; a store that cannot be written keeps the change for later.
    static void Flush();

    HandlerId updated = 0;
};

}  // namespace bivio
