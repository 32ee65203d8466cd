#include "ui/EngineTextResources.h"

#include "platform/Resources.h"

namespace bivio {

std::optional<std::string> EngineTextResources::LoadText(const std::string& path) {
    return engine.GetResources().TryLoadText(path);
}

}  // namespace bivio
