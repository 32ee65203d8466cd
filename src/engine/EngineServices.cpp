/*
 * Creates the resources and a recording audio output on first request, then returns the held
 * object on later calls.
 */
#include "engine/Engine.h"
#include "services/Audio.h"
#include "services/Resources.h"
#include "services/ResourcesLocation.h"

namespace bivio {

Resources& Engine::GetResources() {
    if (!resources) resources = std::make_shared<Resources>(AppResourcesDir());
    return *resources;
}

AudioOutput& Engine::GetAudio() {
    if (!audio) audio = std::make_shared<RecordingAudio>();
    return *audio;
}

}  // namespace bivio
