/*
 * Keeps saves in the preference store as encrypted text, one per key. Save serializes the records,
 * encrypts them and stores the result; Load goes the same way back. WipeDamaged moves a text that
 * could not be read to another key, so that its own key is free again.
 */
#include "saves/Persistence.h"

#include "base/Log.h"
#include "saves/SaveCipher.h"
#include "saves/SaveDocument.h"
#include "saves/SavePassphrase.h"
#include "services/PreferenceStore.h"

namespace bivio {

// The passphrase Cipher() is built from. Stored saves were encrypted with it, so another value
// would leave them unreadable.
const std::string_view Persistence::hash = BIVIO_SAVE_PASSPHRASE;

const SaveCipher& Persistence::Cipher() {
    // Built on first use and then shared; the language makes this initialization happen once even
    // with several threads.
    static const SaveCipher cipher(hash);
    return cipher;
}

bool Persistence::Exists(const std::string& key) {
    return PreferenceStore::Current().HasKey(key);
}

void Persistence::Remove(const std::string& key) {
    PreferenceStore::Current().DeleteKey(key);
}

void Persistence::Save(const std::string& key, const Records& thing, bool shouldSaveNow) {
    PreferenceStore& store = PreferenceStore::Current();
    // Both conversions finish before the store is touched, so if one throws, the previous save is
    // still under the key.
    store.SetString(key, Encrypt(Serialize(thing)));
    if (shouldSaveNow) store.Save();
}

std::optional<Persistence::Records> Persistence::Load(const std::string& key) {
    std::string text = PreferenceStore::Current().GetString(key, "");
    // A missing key and an empty text both mean no save. Errors from decrypting or reading are not
    // caught here and reach the caller.
    if (text.empty()) return std::nullopt;
    return Deserialize(Decrypt(text));
}

std::optional<std::string> Persistence::WipeDamaged(const std::string& key,
                                                    const std::string& failure) {
    Log::Warning("THROW LOADING {} - WIPING DATA - {}", key, failure);
    PreferenceStore& store = PreferenceStore::Current();
    std::string text = store.GetString(key, "");
    std::optional<std::string> keptUnder;
    if (!text.empty()) {
        std::string aside = key + ".damaged";
        // Looks for a free name, or one already holding this same text, so a repeat makes no
        // second copy. If "slot.damaged" holds something else, "slot.damaged.2" is tried, then
        // "slot.damaged.3".
        for (int n = 2; store.HasKey(aside) && store.GetString(aside) != text; ++n)
            aside = key + ".damaged." + std::to_string(n);
        store.SetString(aside, text);
        keptUnder = aside;
    }
    // Deleted only after the copy is set, so a throw while copying leaves the original in place.
    store.DeleteKey(key);
    try {
        store.Save();
    } catch (const PreferenceStoreError& e) {
        // The save is set aside all the same: the store keeps the change and writes it with
        // a later flush, and the reader is told there is nothing to continue, not a failure.
        Log::Error("The unreadable save {} was set aside but not written yet: {}", key, e.what());
    }
    if (keptUnder) Log::Warning("The unreadable save {} is kept under {}", key, *keptUnder);
    return keptUnder;
}

std::string Persistence::Serialize(const Records& toSerialize) {
    return SaveDocument::Write(toSerialize);
}

Persistence::Records Persistence::Deserialize(std::string_view toDeserialize) {
    return SaveDocument::Read(toDeserialize);
}

std::string Persistence::Encrypt(std::string_view input) {
    return Cipher().Encrypt(input);
}

std::string Persistence::Decrypt(std::string_view input) {
    return Cipher().Decrypt(input);
}

}  // namespace bivio
