#include "saves/CryptoModule.h"

#include <string>

#include "base/RuntimeModule.h"
#include "model/SaveError.h"

namespace bivio {

namespace {

const CryptoApi* Load() {
    std::string why;
    const auto* api = RuntimeModule::FindTable<CryptoApi>("crypto", "bivio_crypto_module",
                                                          CRYPTO_MODULE_VERSION, why);
    if (!api) throw SaveError("the save cipher cannot be loaded: " + why);
    return api;
}

}  // namespace

const CryptoApi& Crypto() {
    // Loaded once, on whichever thread comes first; a failure is not kept, so a later save
    // tries again.
    static const CryptoApi* const api = Load();
    return *api;
}

}  // namespace bivio
