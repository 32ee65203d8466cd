// The engine's resource folder as the readers see it: text resources by path.
#pragma once

#include "engine/Engine.h"
#include "script/TextResources.h"

namespace bivio {

class EngineTextResources : public ITextResources {
  public:
    explicit EngineTextResources(Engine& engine) : engine(engine) {}
    std::optional<std::string> LoadText(const std::string& path) override;

  private:
    Engine& engine;
};

}  // namespace bivio
