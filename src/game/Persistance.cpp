/*
 * Passes key questions and removals straight to the current preference store, and encrypts and
 * decrypts text through one shared cipher.
 */
#include "game/Persistance.h"

#include "game/SaveCipher.h"
#include "game/SavePassphrase.h"
#include "platform/PreferenceStore.h"

namespace bivio {

const std::string_view Persistance::hash = BIVIO_SAVE_PASSPHRASE;

const SaveCipher& Persistance::Cipher() {
    // Built on the first call and kept, so the pass phrase is set up once for both directions.
    static const SaveCipher cipher(hash);
    return cipher;
}

bool Persistance::Exists(const std::string& key) {
    return PreferenceStore::Current().HasKey(key);
}

void Persistance::Remove(const std::string& key) {
    PreferenceStore::Current().DeleteKey(key);
}

std::string Persistance::Encrypt(std::string_view input) {
    return Cipher().Encrypt(input);
}

std::string Persistance::Decrypt(std::string_view input) {
    return Cipher().Decrypt(input);
}

}  // namespace bivio
