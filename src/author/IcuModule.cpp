/*
 * Looks up the table of ICU functions on the first call and keeps the result for the whole
 * process, null included, so a failed load is neither retried nor logged again.
 */
#include "author/IcuModule.h"

#include <string>

#include "base/Log.h"
#include "base/RuntimeModule.h"

namespace bivio {

const IcuApi* Icu() {
    static const IcuApi* const api = [] {
        std::string why;
        const auto* found =
            RuntimeModule::FindTable<IcuApi>("icu", "bivio_icu_module", ICU_MODULE_VERSION, why);
        if (!found)
            Log::Warning("Labels are ordered by code point, without the locale's collation: {}",
                         why);
        return found;
    }();
    return api;
}

}  // namespace bivio
