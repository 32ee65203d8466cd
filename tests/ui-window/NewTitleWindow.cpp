// The bundled book's cover with a new title announced, in the real window, for the screenshot
// test and for a look by eye: the announcement is pending in the store, and the banner's
// picture (one of the book's own, --picture) is answered from a table as a download would
// bring it (--fail: the download fails and the popup keeps its template's picture). Renders
// --frames frames and writes the last one to --screenshot.
#include <CLI/CLI.hpp>

#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "base/Debugger.h"
#include "base/Event.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "front/Player.h"
#include "front/WindowModule.h"
#include "services/Audio.h"
#include "services/EngineServices.h"
#include "services/MemoryPreferenceStore.h"
#include "services/PreferenceStore.h"
#include "services/RemoteSettings.h"
#include "services/Resources.h"
#include "services/WebRequest.h"
#include "ui/PlayerScene.h"
#include "ui/cover/RemoteSettingBanner.h"

using namespace bivio;

namespace {

const std::string SETTINGS = "https://news.example/settings.json";
const std::string PICTURE = "https://news.example/banner.jpg";

int Run(const std::string& resourcesDir, const std::string& picture, bool fail,
        const PlayerOptions& options) {
    std::ifstream in(picture, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    if (!in) {
        std::cerr << "Cannot read " << picture << "\n";
        return 1;
    }
    Debugger debugger;
    auto store = std::make_shared<MemoryPreferenceStore>();
    PreferenceStore::Install(store);
    auto client = std::make_shared<FixedWebClient>();
    client->Answer(SETTINGS, R"({"BannerLink": "https://libri.example/nuovo", "BannerAppId": )"
                             R"("it.altro.libro", "BannerImageUrl": ")" +
                                 PICTURE + "\"}");
    if (!fail) client->Answer(PICTURE, bytes.str());
    WebClient::Install(client);
    int status = 0;
    {
        Engine engine;
        Application app(engine);
        auto resources = std::make_shared<Resources>(resourcesDir);
        resources->SetBookFolder(resourcesDir + "/Book");
        SetResources(engine, resources);
        SetAudio(engine, std::make_shared<RecordingAudio>());
        PlayerScene::Build(engine);
        // The start-up fetch announces the title before the cover is shown.
        if (RemoteSettings::Instance) RemoteSettings::Instance->address = SETTINGS;
        WindowModule::Use(bivio_window_module());  // linked in
        status = RunPlayer(engine, app, options);
    }
    StaticEvents::ResetAll();
    WebClient::Install(nullptr);
    PreferenceStore::Install(nullptr);
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Shows the bundled book's cover with a new title announced, in a window"};
    std::string resourcesDir = BIVIO_RESOURCES_DIR;
    std::string picture = std::string(BIVIO_RESOURCES_DIR) + "/Book/Pix/faro.jpg";
    PlayerOptions options;
    bool fail = false;
    cli.add_option("--resources", resourcesDir, "The app's resources folder");
    cli.add_option("--picture", picture, "The banner's picture file");
    cli.add_flag("--fail", fail, "The picture's download fails");
    cli.add_option("--screenshot", options.window.screenshot, "Write the last frame to this PNG");
    cli.add_option("--frames", options.window.frames, "Frames to render before the screenshot");
    cli.add_option("--width", options.window.width, "Window width");
    cli.add_option("--height", options.window.height, "Window height");
    CLI11_PARSE(cli, argc, argv);
    return Run(resourcesDir, picture, fail, options);
}
