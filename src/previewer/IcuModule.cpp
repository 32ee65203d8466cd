/*
 * Looks the ICU module up on the first call and keeps the answer, null included, in a static, so a
 * failed lookup is warned of once and not tried again.
 */
#include "previewer/IcuModule.h"

#include <string>

#include "platform/Log.h"
#include "platform/RuntimeModule.h"

namespace bivio {

const IcuApi* Icu() {
    static const IcuApi* const api = [] {
        std::string why;
        using Entry = const IcuApi* (*)();
        auto entry = reinterpret_cast<Entry>(RuntimeModule::Find("icu", "bivio_icu_module", why));
        const IcuApi* found = entry ? entry() : nullptr;
        // A table of another version is dropped before its functions can be called.
        if (found && found->version != ICU_MODULE_VERSION) {
            why = "libbivio-icu.so is of another build";
            found = nullptr;
        }
        if (!found)
            Log::Warning("Labels are ordered by code point, without the locale's collation: {}",
                         why);
        return found;
    }();
    return api;
}

}  // namespace bivio
