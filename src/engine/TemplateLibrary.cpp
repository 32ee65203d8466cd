/*
 * Keeps template builders in a map by name. Get hands out copies, so a template fetched earlier
 * can still build after the library is cleared.
 */
#include "engine/TemplateLibrary.h"

namespace bivio {

bool TemplateLibrary::Register(std::string name, TemplateBuilder build) {
    return templates.emplace(std::move(name), std::move(build)).second;
}

bool TemplateLibrary::Contains(std::string_view name) const {
    return templates.find(name) != templates.end();
}

Template TemplateLibrary::Get(std::string_view name) const {
    auto it = templates.find(name);
    if (it == templates.end()) return {std::string(name), nullptr};
    return {it->first, it->second};
}

}  // namespace bivio
