// The app-information record kept at "Book/AppInfo" (a JSON settings record): the addresses
// of the app's page in the iOS and the Android app store, both empty by default.
#pragma once

#include <optional>
#include <string>

#include "services/AppInfo.h"

namespace bivio {

class Resources;

struct AppInfoSO {
    static constexpr const char* PATH = "Book/AppInfo";

    std::string AppleId;
    std::string GoogleId;

    // The record, or none when the resource is missing or unreadable. A field that is not
    // text is logged and left empty.
    static std::optional<AppInfoSO> Load(const Resources& resources);
    // The store address for a platform: iPhone → AppleId, Android → GoogleId, else empty.
    std::string StoreAddressFor(RuntimePlatform platform) const;
};

}  // namespace bivio
