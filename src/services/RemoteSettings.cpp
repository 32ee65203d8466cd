/*
 * Fills a map of texts from a JSON document, first from the copy kept by an earlier run and then
 * from the web. Both sources go through Apply, which replaces the whole map or leaves it alone.
 * Fetch starts the routine FetchFrom and does nothing while `fetching` is set; a good answer is
 * applied, kept in the preference store and then announced through OnUpdated.
 */
#include "services/RemoteSettings.h"

#include <chrono>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "base/Log.h"
#include "services/PreferenceStore.h"

namespace bivio {

RemoteSettings* RemoteSettings::Instance = nullptr;

std::string RemoteSettings::BuildAddress() {
    return BIVIO_REMOTE_SETTINGS_URL;
}

std::string RemoteSettings::EnvironmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string RemoteSettings::Address() {
    std::string address = EnvironmentValue("BIVIO_REMOTE_SETTINGS_URL");
    // A variable set to empty text counts as unset, so it cannot switch off the built-in address.
    return address.empty() ? BuildAddress() : address;
}

void RemoteSettings::Awake() {
    if (!Instance) Instance = this;
}

void RemoteSettings::Start() {
    // The kept values come first, so that GetString has answers while the fetch is still under
    // way.
    TakeKept();
    Fetch();
}

void RemoteSettings::TakeKept() {
    if (address.empty()) return;
    // With exceptions off, empty or damaged text parses to a discarded value; it is no object, so
    // `text` then gives an empty string for either key.
    auto kept =
        nlohmann::json::parse(PreferenceStore::Current().GetString(STORE_KEY, ""), nullptr, false);
    auto text = [&](const char* key) {
        auto it = kept.is_object() ? kept.find(key) : kept.end();
        return it != kept.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    std::string why;
    // The address is compared before anything is applied, so values kept from another address are
    // not used. A missing document reads as empty text, which Apply refuses.
    if (text("address") != address || !Apply(text("document"), why)) return;
    Log::Info("Remote settings from the last good fetch of {}: {}", address, Described());
}

void RemoteSettings::Keep() const {
    nlohmann::json values = nlohmann::json::object();
    for (const auto& [key, value] : this->values) values[key] = value;
    PreferenceStore& store = PreferenceStore::Current();
    // The document is stored as text inside the outer object, so its quotes are escaped: {"a":"b"}
    // becomes "{\"a\":\"b\"}". TakeKept parses the outer object and Apply the inner text.
    store.SetString(STORE_KEY,
                    nlohmann::json{{"address", address}, {"document", values.dump()}}.dump());
    // A failed save is only logged, so the routine that called goes on to raise OnUpdated.
    try {
        store.Save();
    } catch (const PreferenceStoreError& e) {
        Log::Warning("The remote settings are not kept for the next run yet: {}", e.what());
    }
}

std::string RemoteSettings::Described() const {
    std::string out;
    for (const auto& [key, value] : values)
        out += (out.empty() ? "" : ", ") + key + " " + nlohmann::json(value).dump();
    return out.empty() ? "no values" : out;
}

void RemoteSettings::OnDestroy() {
    // Only the registered object clears the pointer; destroying a second one leaves the first in
    // place.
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
    // Noted at the start, so a fetch that fails also holds back FetchIfOlderThan.
    lastFetch = Now();
    fetching = true;
    StartRoutine(FetchFrom(address));
}

void RemoteSettings::FetchIfOlderThan(double seconds) {
    // With 3600 seconds and a fetch started at 100, a call at 3699 returns and one at 3700
    // fetches. Before any fetch there is no time to compare, and it fetches at once.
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
    // Members gather in a local map, so a bad one found halfway leaves the current values whole.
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
    co_await WebRequest::Wait(request, WebRequest::Kind::Background);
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
    Log::Info("Remote settings fetched from {}: {}", url, Described());
    // The address may have changed during the wait; Keep would then store this document under an
    // address it did not come from.
    if (url == address) Keep();
    // Cleared ahead of the event, so that its handlers see Fetching() as false.
    fetching = false;
    OnUpdated.Invoke();
}

}  // namespace bivio
