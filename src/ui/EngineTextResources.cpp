/*
 * Reads a text resource, with MAX_SCRIPT_BYTES as the limit, and passes the result through
 * BookFileText.
 */
#include "ui/EngineTextResources.h"

#include "model/Limits.h"
#include "services/EngineServices.h"
#include "services/Resources.h"

namespace bivio {

std::optional<std::string> EngineTextResources::LoadText(const std::string& path) {
    return BookFileText(GetResources(engine).ReadText(path, Limits::MAX_SCRIPT_BYTES));
}

}  // namespace bivio
