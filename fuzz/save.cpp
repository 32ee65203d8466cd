// The save decoder on any input, taken both as the stored text (Base64 of the encrypted
// document) and as the document itself, read the whole way into a history. A SaveError, or
// a character the book lacks, is the decoder's answer to a bad save; anything else is a bug,
// and so is a save that does not load back as it was written.
#include <cstdlib>

#include "base/Regex.h"
#include "model/History.h"
#include "model/SaveError.h"
#include "saves/Persistence.h"
#include "script/CharacterParser.h"
#include "testing/FuzzInput.h"

namespace {

struct UnknownCharacter {};

std::shared_ptr<bivio::Character> CopyOf(const std::string& id) {
    static const bivio::CharacterMap templates = bivio::CharacterParser::Parse(
        "@personaggio inizio eroe\n@caratteristica Forza 10 rank\n@caratteristica Vita 20\n"
        "@personaggio fine eroe\n@personaggio inizio muto\n@personaggio fine muto\n");
    const auto* found = templates.find(id);
    if (!found) throw UnknownCharacter{};
    return (*found)->Clone();
}

void Load(const std::string& document) {
    try {
        auto records = bivio::Persistence::Deserialize(document);
        // What was read is written as it is read: a save it gives can be loaded, and writing
        // that again changes nothing.
        std::string written = bivio::Persistence::Serialize(records);
        if (!bivio::Regex::IsValidUtf8(written)) std::abort();
        if (bivio::Persistence::Serialize(bivio::Persistence::Deserialize(written)) != written)
            std::abort();
        bivio::History history;
        history.Deserialize(records, CopyOf);
        history.Serialize();
    } catch (const bivio::SaveError&) {
    } catch (const UnknownCharacter&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    bivio::fuzz::Tracing tracing;
    std::string_view input = bivio::fuzz::Text(data, size);
    std::string document;
    try {
        document = bivio::Persistence::Decrypt(input);
    } catch (const bivio::SaveError&) {
    }
    if (!document.empty()) Load(document);
    try {
        document = bivio::Persistence::Decrypt(bivio::Persistence::Encrypt(input));
    } catch (const bivio::SaveError&) {
        return 0;
    }
    Load(document);
    return 0;
}
