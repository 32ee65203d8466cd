// The publisher's remote settings: one JSON object of texts at an address set at build time
// (BIVIO_REMOTE_SETTINGS_URL; none by default, and then nothing is fetched and every value
// reads empty). Fetched when the object starts, and again on `FetchIfOlderThan`; each fetch
// that brings such an object replaces the values and raises `OnUpdated`. Anything else (no
// answer, a failed request, another document) is logged and leaves the values as they were.
// A fetch is background work: it never holds a person's screen (WebRequest::Wait). The last
// good document is kept in the preference store ("bivio.remote-settings", with its address),
// and its values stand from the start of the next run until a fetch brings others.
//
// For a publisher's tests, two variables of the environment stand for the build's settings:
// BIVIO_REMOTE_SETTINGS_URL, another address (a staging document), and
// BIVIO_REMOTE_SETTINGS_CA_FILE, a PEM file of authorities trusted for this document's
// requests besides the system's (a staging server's own authority); certificates are checked
// all the same.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "base/Event.h"
#include "engine/Component.h"
#include "services/WebRequest.h"

namespace bivio {

class RemoteSettings : public Behaviour {
  public:
    // The first one awakened; null when none is there.
    static RemoteSettings* Instance;

    static constexpr double REFRESH_SECONDS = 3600;
    static inline const std::string STORE_KEY = "bivio.remote-settings";
    static constexpr std::size_t MAX_BYTES = 64 * 1024;

    // The address this program was built with.
    static std::string BuildAddress();
    // The environment's address, else the build's.
    static std::string Address();

    std::string address = Address();
    WebLimits limits{.connectTimeout = 10,
                     .totalTimeout = 20,
                     .maxBytes = MAX_BYTES,
                     .trustFile = EnvironmentValue("BIVIO_REMOTE_SETTINGS_CA_FILE")};
    // Seconds on a steady clock (tests move it).
    std::function<double()> clock;

    Event<> OnUpdated;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // A value of the last good document; empty when it had none (or none came yet).
    std::string GetString(const std::string& key) const;

    // Starts a fetch, unless one is under way or no address is set.
    void Fetch();
    // Fetches when none was started in the last `seconds`.
    void FetchIfOlderThan(double seconds = REFRESH_SECONDS);
    bool Fetching() const { return fetching; }

    // Takes the values of a document: an object whose members are all texts. False, values
    // unchanged, for anything else, with what is wrong in `why`.
    bool Apply(const std::string& document, std::string& why);

  private:
    static std::string EnvironmentValue(const char* name);
    // Takes the values a run kept of the document at `address`, if one did.
    void TakeKept();
    // Keeps these values, with their address, for the next run.
    void Keep() const;
    // The values for the log: `key "value"`, joined by commas.
    std::string Described() const;
    Routine FetchFrom(std::string url);
    double Now() const;

    std::map<std::string, std::string> values;
    std::optional<double> lastFetch;
    bool fetching = false;
};

}  // namespace bivio
