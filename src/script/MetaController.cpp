/*
 * Loads the book description text and parses it into Meta.
 */
#include "script/MetaController.h"

#include "script/MetaParser.h"

namespace bivio {

MetaController::MetaController(std::shared_ptr<ITextResources> r) : resources(std::move(r)) {}

void MetaController::Init() {
    auto text = resources ? resources->LoadText(metaFilePath) : std::nullopt;
    if (!text) throw ResourceError(metaFilePath);
    // Assigned only once parsing has succeeded, so a ScriptError leaves the earlier Meta in place.
    Meta = MetaParser::Parse(*text, nullptr);
}

}  // namespace bivio
