#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Resources.h"

namespace bivio {

Resources& Engine::GetResources() {
    if (!resources) resources = std::make_shared<Resources>(BIVIO_APP_RESOURCES_DIR);
    return *resources;
}

AudioOutput& Engine::GetAudio() {
    if (!audio) audio = std::make_shared<RecordingAudio>();
    return *audio;
}

}  // namespace bivio
