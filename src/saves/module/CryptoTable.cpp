/*
 * Expands the table-entry macro with the crypto API's type, version and functions.
 */
#include "saves/CryptoModule.h"

BIVIO_TABLE_ENTRY(bivio_crypto_module, bivio::CryptoApi, bivio::CRYPTO_MODULE_VERSION,
                  BIVIO_CRYPTO_FUNCTIONS)
