// The functions of libcrypto the save cipher calls come from a module of their own,
// libbivio-crypto.so (see RuntimeModule), loaded the first time a save is encrypted or read:
// the commands that never touch a save (`check`, `dump`, `--version`) start without libcrypto,
// whose loading alone costs more than a millisecond.
#pragma once

#include <openssl/err.h>
#include <openssl/evp.h>

#include "base/FunctionTable.h"

// Every function of the table, by its name in libcrypto.
// clang-format off
#define BIVIO_CRYPTO_FUNCTIONS(X) \
    X(ERR_clear_error) \
    X(ERR_error_string_n) \
    X(ERR_get_error) \
    X(EVP_CIPHER_CTX_free) \
    X(EVP_CIPHER_CTX_new) \
    X(EVP_CIPHER_CTX_set_padding) \
    X(EVP_CIPHER_fetch) \
    X(EVP_CIPHER_free) \
    X(EVP_DecodeBlock) \
    X(EVP_DecryptFinal_ex) \
    X(EVP_DecryptInit_ex2) \
    X(EVP_DecryptUpdate) \
    X(EVP_Digest) \
    X(EVP_EncodeBlock) \
    X(EVP_EncryptFinal_ex) \
    X(EVP_EncryptInit_ex2) \
    X(EVP_EncryptUpdate) \
    X(EVP_MD_fetch) \
    X(EVP_MD_free)
// clang-format on

namespace bivio {

BIVIO_FUNCTION_TABLE(CryptoApi, BIVIO_CRYPTO_FUNCTIONS);

inline constexpr int CRYPTO_MODULE_VERSION = 1;

// The table, loaded on the first call; throws SaveError when the module cannot be loaded.
const CryptoApi& Crypto();

}  // namespace bivio

// The module's entry point.
extern "C" const bivio::CryptoApi* bivio_crypto_module();
