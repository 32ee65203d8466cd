/*
 * Builds one constant table, a version and then the listed functions' addresses, and returns its
 * pointer.
 */
#include "game/CryptoModule.h"

extern "C" const bivio::CryptoApi* bivio_crypto_module() {
#define BIVIO_CRYPTO_ADDRESS(name) &::name,
    static const bivio::CryptoApi api{bivio::CRYPTO_MODULE_VERSION,
                                      BIVIO_CRYPTO_FUNCTIONS(BIVIO_CRYPTO_ADDRESS)};
#undef BIVIO_CRYPTO_ADDRESS
    return &api;
}
