// The resources and the sound output an engine's screens use, kept on the engine (one of each,
// released with it) by this layer, which the engine does not know. Unless others are set, the
// resources are the app's own folder and the sound output a recording one.
#pragma once

#include <memory>

namespace bivio {

class AudioOutput;
class Engine;
class Resources;

Resources& GetResources(Engine& engine);
void SetResources(Engine& engine, std::shared_ptr<Resources> resources);
AudioOutput& GetAudio(Engine& engine);
void SetAudio(Engine& engine, std::shared_ptr<AudioOutput> audio);

}  // namespace bivio
