// Saved games in the preference store: a list of play records as an XML document, encrypted
// with the build's pass phrase and stored as Base64 text under a key.
#pragma once

#include <string>
#include <string_view>

namespace bivio {

class SaveCipher;

class Persistance {
  public:
    // The store holds `key`, also when its text is empty.
    static bool Exists(const std::string& key);
    static void Remove(const std::string& key);

    // The Base64 text of `input` encrypted; `Decrypt` gives it back. Both throw SaveError.
    static std::string Encrypt(std::string_view input);
    static std::string Decrypt(std::string_view input);

  private:
    static const SaveCipher& Cipher();
    // The pass phrase of this build (never logged).
    static const std::string_view hash;
};

}  // namespace bivio
