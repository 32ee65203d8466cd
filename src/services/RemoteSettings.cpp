#include "services/RemoteSettings.h"

#include <chrono>
#include <nlohmann/json.hpp>

#include "base/Log.h"

namespace bivio {

RemoteSettings* RemoteSettings::Instance = nullptr;

std::string RemoteSettings::BuildAddress() {
    return BIVIO_REMOTE_SETTINGS_URL;
}

void RemoteSettings::Awake() {
    if (!Instance) Instance = this;
}

void RemoteSettings::Start() {
    Fetch();
}

void RemoteSettings::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

std::string RemoteSettings::GetString(const std::string& key) const {
    auto it = values.find(key);
    return it == values.end() ? std::string() : it->second;
}

double RemoteSettings::Now() const {
    if (clock) return clock();
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void RemoteSettings::Fetch() {
    if (address.empty() || fetching || !IsActiveAndEnabled()) return;
    lastFetch = Now();
    fetching = true;
    StartRoutine(FetchFrom(address));
}

void RemoteSettings::FetchIfOlderThan(double seconds) {
    if (lastFetch && Now() - *lastFetch < seconds) return;
    Fetch();
}

bool RemoteSettings::Apply(const std::string& document, std::string& why) {
    auto json = nlohmann::json::parse(document, nullptr, false);
    if (json.is_discarded()) {
        why = "not JSON";
        return false;
    }
    if (!json.is_object()) {
        why = "not a JSON object";
        return false;
    }
    std::map<std::string, std::string> read;
    for (const auto& [key, value] : json.items()) {
        if (!value.is_string()) {
            why = "the value of \"" + key + "\" is not a text";
            return false;
        }
        read[key] = value.get<std::string>();
    }
    values = std::move(read);
    return true;
}

Routine RemoteSettings::FetchFrom(std::string url) {
    // Cleared however the routine ends (also when stopped with its element).
    struct Clear {
        bool& flag;
        ~Clear() { flag = false; }
    } clear{fetching};
    auto request = WebClient::Current().Get(url, limits);
    co_await WebRequest::Wait(request);
    const WebResponse& r = request->Response();
    if (!r.ok) {
        Log::Warning("Remote settings not fetched from {}: {}", url, r.error);
        co_return;
    }
    std::string why;
    if (!Apply(r.body, why)) {
        Log::Warning("Remote settings from {} ignored: {}", url, why);
        co_return;
    }
    fetching = false;
    OnUpdated.Invoke();
}

}  // namespace bivio
