/*
 * Each getter looks its service up on the engine and, finding none, makes a default and stores it
 * there, so later calls get the same object.
 */
#include "services/EngineServices.h"

#include "engine/Engine.h"
#include "services/Audio.h"
#include "services/Resources.h"
#include "services/ResourcesLocation.h"

namespace bivio {

Resources& GetResources(Engine& engine) {
    Resources* resources = engine.FindService<Resources>();
    if (!resources) {
        auto made = std::make_shared<Resources>(AppResourcesDir());
        resources = made.get();
        engine.SetService(std::move(made));
    }
    return *resources;
}

void SetResources(Engine& engine, std::shared_ptr<Resources> resources) {
    engine.SetService(std::move(resources));
}

AudioOutput& GetAudio(Engine& engine) {
    AudioOutput* audio = engine.FindService<AudioOutput>();
    if (!audio) {
        auto made = std::make_shared<RecordingAudio>();
        audio = made.get();
        // The type is named because the pointer is to a RecordingAudio, while the lookup above
        // asks for AudioOutput.
        engine.SetService<AudioOutput>(std::move(made));
    }
    return *audio;
}

void SetAudio(Engine& engine, std::shared_ptr<AudioOutput> audio) {
    engine.SetService(std::move(audio));
}

}  // namespace bivio
