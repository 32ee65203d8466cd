// Saved games in the preference store: a list of play records as an XML document, encrypted
// with the build's pass phrase and stored as Base64 text under a key.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/GameStatusSerializable.h"

namespace bivio {

class SaveCipher;

class Persistence {
  public:
    using Records = std::vector<GameStatusSerializable>;

    // The store holds `key`, also when its text is empty.
    static bool Exists(const std::string& key);
    static void Remove(const std::string& key);

    // Stores the encrypted document of `thing` under `key`; with `shouldSaveNow` the store
    // is written out at once (else at the app's normal end). A store that cannot write
    // throws PreferenceStoreError.
    static void Save(const std::string& key, const Records& thing, bool shouldSaveNow);
    // The records under `key`; none when the key is absent or holds empty text. Throws
    // SaveError for text that is no save of this build; the store is left as it is.
    static std::optional<Records> Load(const std::string& key);

    // Keeps the unreadable text under `key` as `key` + ".damaged" (".damaged.2" and on when
    // an earlier, different copy is there) and removes `key`, in one flush, so that a save
    // this build cannot read is set aside rather than destroyed. Logs
    // "THROW LOADING {key} - WIPING DATA - {failure}" and where the text went. A store that
    // cannot write keeps the change for a later flush (logged): this never throws for it.
    // Gives the key the text was kept under (none when there was no text).
    static std::optional<std::string> WipeDamaged(const std::string& key,
                                                  const std::string& failure);

    static std::string Serialize(const Records& toSerialize);
    static Records Deserialize(std::string_view toDeserialize);

    // The Base64 text of `input` encrypted; `Decrypt` gives it back. Both throw SaveError.
    static std::string Encrypt(std::string_view input);
    static std::string Decrypt(std::string_view input);

    // The cipher of this build's saves.
    static const SaveCipher& Cipher();

  private:
    // The pass phrase of this build (never logged).
    static const std::string_view hash;
};

}  // namespace bivio
