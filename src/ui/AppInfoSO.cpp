/*
 * Reads the two store addresses from a JSON settings record and picks the one for a platform; a
 * missing record gives none, while a bad field costs only that address.
 */
#include "ui/AppInfoSO.h"

#include "base/Log.h"
#include "services/Resources.h"

namespace bivio {

std::optional<AppInfoSO> AppInfoSO::Load(const Resources& resources) {
    auto json = resources.TryLoadSettings(PATH);
    if (!json) return std::nullopt;
    if (!json->is_object()) {
        Log::Warning("{} is not a record", PATH);
        return std::nullopt;
    }
    AppInfoSO info;
    // An absent or null field is passed over silently. With {"AppleId": 5, "GoogleId": "x"} a
    // warning is logged, AppleId stays empty and GoogleId still becomes "x".
    auto field = [&](const char* name, std::string& into) {
        auto it = json->find(name);
        if (it == json->end() || it->is_null()) return;
        if (it->is_string())
            into = it->get<std::string>();
        else
            Log::Warning("{} field {} is not text", PATH, name);
    };
    field("AppleId", info.AppleId);
    field("GoogleId", info.GoogleId);
    return info;
}

std::string AppInfoSO::StoreAddressFor(RuntimePlatform platform) const {
    switch (platform) {
        case RuntimePlatform::IPhone:
            return AppleId;
        case RuntimePlatform::Android:
            return GoogleId;
        default:
            return {};
    }
}

}  // namespace bivio
