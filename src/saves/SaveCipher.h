// The cipher of stored saves: Triple DES with two keys (the MD5 digest of a pass phrase),
// ECB, PKCS#7 padding, in standard Base64 without line breaks. Saves written by other
// builds must stay readable, so none of this may change.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "model/Limits.h"

struct evp_cipher_st;

namespace bivio {

class SaveCipher {
  public:
    // The largest document a save may hold (the program's limit, named in Limits.h).
    static constexpr std::size_t MAX_PLAIN_BYTES = Limits::MAX_SAVE_BYTES;

    explicit SaveCipher(std::string_view passPhrase);
    ~SaveCipher();
    SaveCipher(const SaveCipher&) = delete;
    SaveCipher& operator=(const SaveCipher&) = delete;

    // The Base64 text of the encrypted UTF-8 bytes of `plain`. Throws SaveError beyond
    // MAX_PLAIN_BYTES.
    std::string Encrypt(std::string_view plain) const;
    // The text `encoded` holds. White space in it is ignored; anything else that is not
    // Base64, a wrong key or padding, or bytes that are not UTF-8 throw SaveError.
    std::string Decrypt(std::string_view encoded) const;

    // The bare cipher on bytes, without Base64 (the benchmark's reference).
    std::string EncryptBytes(std::string_view plain) const;
    std::string DecryptBytes(std::string_view cipher) const;
    // Whole blocks (a multiple of 8 bytes) without padding: in ECB each block of the cipher
    // text is that of its own plain block, so a writer can encrypt only the blocks that
    // changed, and EncryptBytes of a text's tail from a block boundary is the tail of its
    // cipher text.
    std::string EncryptBlocks(std::string_view blocks) const;
    // Standard Base64 without line breaks; three bytes make four letters, so the text of a
    // prefix of whole groups does not depend on what follows.
    static std::string Base64(std::string_view bytes);

  private:
    std::array<unsigned char, 16> key;
    evp_cipher_st* cipher;
};

}  // namespace bivio
