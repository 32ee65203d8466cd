#include "front/WindowModule.h"

#include <cstdlib>
#include <mutex>
#include <string>

#include "base/Log.h"
#include "base/RuntimeModule.h"
#include "services/Audio.h"
#include "services/WebRequest.h"

namespace bivio {

namespace {

const WindowModuleApi* given = nullptr;

const WindowModuleApi* Load() {
    std::string why;
    using Entry = const WindowModuleApi* (*)();
    auto entry = reinterpret_cast<Entry>(RuntimeModule::Find("window", "bivio_window_module", why));
    const WindowModuleApi* api = entry ? entry() : nullptr;
    // `version` is the first field, so it can be read even if the rest of the layout differs.
    if (entry && (!api || api->version != WINDOW_MODULE_VERSION)) why = "it is of another build";
    if (api && api->version == WINDOW_MODULE_VERSION) return api;
    Log::Warning("The window module cannot be loaded ({}): no window, no sound and no web", why);
    return nullptr;
}

}  // namespace

const WindowModuleApi* WindowModule::Get() {
    // A failed load is remembered as well: later calls return null without another attempt or
    // warning.
    static std::once_flag once;
    static const WindowModuleApi* loaded = nullptr;
    if (given) return given;
    std::call_once(once, [] { loaded = Load(); });
    return loaded;
}

void WindowModule::Use(const WindowModuleApi* api) {
    given = api;
}

bool WindowModule::DisplayAvailable() {
    // Without a display there is nothing to load the window stack for.
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // Variables set to nothing count as unset. A table given through `Use` skips this test and
    // answers for itself.
    if (!given && !(x11 && *x11) && !(wayland && *wayland)) return false;
    const WindowModuleApi* api = Get();
    return api && api->displayAvailable();
}

std::shared_ptr<AudioOutput> WindowModule::MakeAudio() {
    if (const WindowModuleApi* api = Get()) return api->makeAudio();
    return std::make_shared<RecordingAudio>();
}

namespace {

// The module's client, made when the first request is asked for.
class ModuleWebClient : public WebClient {
  public:
    std::shared_ptr<WebRequest> Get(const std::string& url, const WebLimits& limits) override {
        // The choice is made once and kept for later requests, so `Use` has to be called before
        // the first one.
        if (!client) {
            const WindowModuleApi* api = WindowModule::Get();
            client = api ? api->makeWebClient() : std::make_shared<FixedWebClient>();
        }
        return client->Get(url, limits);
    }

  private:
    std::shared_ptr<WebClient> client;
};

}  // namespace

std::shared_ptr<WebClient> WindowModule::MakeWebClient() {
    return std::make_shared<ModuleWebClient>();
}

}  // namespace bivio
