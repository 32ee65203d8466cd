/*
 * Keeps the news banner's state in the preference store and brings it up to date when the remote
 * settings report a refresh. The refresh handler compares the remote link with the stored one and,
 * if the link is to be announced, stores link and flag together. Ending an announcement removes
 * the flag but leaves the link, which is what keeps the next refresh from announcing the same link
 * again. Changes are written out at once through `Flush`.
 */
#include "ui/cover/RemoteSettingBanner.h"

#include "base/Debugger.h"
#include "base/Log.h"
#include "services/AppInfo.h"
#include "services/PreferenceStore.h"
#include "ui/UrlOpener.h"

namespace bivio {

RemoteSettingBanner* RemoteSettingBanner::Instance = nullptr;

void RemoteSettingBanner::Awake() {
    if (!Instance) Instance = this;
    if (appId.empty()) appId = AppInfo::ApplicationId();
    // Done before listening, so the next refresh compares with an empty stored link and can
    // announce the same link again.
    if (Debugger::On(&Debugger::RESET_NEW_BANNER_CACHE)) {
        Log::Info("News banner forgotten: RESET_NEW_BANNER_CACHE is on");
        PreferenceStore& store = PreferenceStore::Current();
        store.DeleteKey(HAS_NEW_BANNER);
        store.DeleteKey(REMOTE_BANNER_LINK);
        Flush();
    }
    if (!remote) remote = RemoteSettings::Instance;
    if (auto* r = remote.Get())
        updated = r->OnUpdated.Add([this] { RemoteSettingUpdateHandler(); });
}

void RemoteSettingBanner::OnDestroy() {
    // The handler captures `this`, so it must not stay attached after this component is gone.
    if (auto* r = remote.Get()) r->OnUpdated.Remove(updated);
    if (Instance == this) Instance = nullptr;
}

std::string RemoteSettingBanner::Remote(const std::string& key) const {
    auto* r = remote.Get();
    // Without remote settings each value reads as empty.
    return r ? r->GetString(key) : std::string();
}

bool RemoteSettingBanner::HasNewBanner() const {
    return PreferenceStore::Current().HasKey(HAS_NEW_BANNER);
}

std::string RemoteSettingBanner::GetBannerLink() const {
    return PreferenceStore::Current().GetString(REMOTE_BANNER_LINK, "");
}

std::string RemoteSettingBanner::GetBannerImageUrl() const {
    return Remote(REMOTE_BANNER_IMAGE_URL);
}

void RemoteSettingBanner::DeleteHasNewBanner() {
    Log::Info("News banner ended");
    // Only the flag goes. Were the link deleted too, the next refresh would find a difference and
    // raise the flag again.
    PreferenceStore::Current().DeleteKey(HAS_NEW_BANNER);
    Flush();
}

bool RemoteSettingBanner::ShouldShowBanner(const std::string& remoteLink,
                                           const std::string& localLink) const {
    if (appId == Remote(REMOTE_BANNER_APP_ID)) return false;
    // Only the last announced link is remembered: remote values A, A, B, A on successive refreshes
    // raise the flag three times, for the first A, for B and for the last A. An empty remote link
    // also counts as different once a link is stored.
    return remoteLink != localLink;
}

void RemoteSettingBanner::RemoteSettingUpdateHandler() {
    std::string remoteLink = Remote(REMOTE_BANNER_LINK);
    std::string localLink = GetBannerLink();
    if (!ShouldShowBanner(remoteLink, localLink)) {
        // The same test as in `ShouldShowBanner`, repeated only to log which of the two reasons
        // applied.
        if (appId == Remote(REMOTE_BANNER_APP_ID))
            Log::Info("News banner not shown: it advertises this app ({})", appId);
        else
            Log::Info("News banner unchanged: {} was announced already", remoteLink);
        return;
    }
    if (remoteLink.empty())
        Log::Info("News banner announced with an empty link (the link announced before was {})",
                  localLink);
    else
        Log::Info("News banner announced: {}", remoteLink);
    PreferenceStore& store = PreferenceStore::Current();
    store.SetString(REMOTE_BANNER_LINK, remoteLink);
    store.SetInt(HAS_NEW_BANNER, 1);
    Flush();
}

void RemoteSettingBanner::OpenBannerLink(IUrlOpener& opener) {
    // The link is read from the store, not from the remote settings, so what opens is the link
    // that was announced, even if the remote value has changed since.
    const std::string link = GetBannerLink();
    Log::Info("News banner link opened: {}", link);
    opener.Open(link);
    DeleteHasNewBanner();
}

void RemoteSettingBanner::Flush() {
    try {
        PreferenceStore::Current().Save();
    } catch (const PreferenceStoreError& e) {
        // A failed write is only logged, so neither a click nor a refresh is broken off by it.
        Log::Warning("The news banner's state is not written yet: {}", e.what());
    }
}

}  // namespace bivio
