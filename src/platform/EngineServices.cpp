/*
 * Builds the resource folder and the sound output on first request, so one set beforehand is
 * returned and no default is made.
 */
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Resources.h"
#include "platform/ResourcesLocation.h"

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
