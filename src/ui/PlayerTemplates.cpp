/*
 * Fills one library through the register function of each template group; the order of the calls
 * decides which template holds a name that two groups share.
 */
#include "ui/PlayerTemplates.h"

#include "ui/ScreenTemplates.h"

namespace bivio::PlayerTemplates {

void RegisterAll(TemplateLibrary& library) {
    RegisterDialogs(library);
    RegisterBook(library);
    RegisterSheets(library);
    RegisterSettings(library);
    RegisterCover(library);
    RegisterDice(library);
    RegisterScore(library);
    RegisterPreviewer(library);
    RegisterNavigator(library);
    ScreenTemplates::RegisterAll(library);
}

}  // namespace bivio::PlayerTemplates
