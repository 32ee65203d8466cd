/*
 * Asks the routers of a text prompt in stored order and stops at the first label, so later ones
 * are not run.
 */
#include "model/InputTextNextLabel.h"

namespace bivio {

std::string InputTextNextLabel::Execute(const std::string& inputStr,
                                        const InputRequestText& inputRequestText) {
    for (const auto& router : inputRequestText.Routers)
        if (auto label = router(inputStr)) return *label;
    return inputRequestText.DefaultLabel;
}

}  // namespace bivio
