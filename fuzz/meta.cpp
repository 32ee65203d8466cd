// The description reader on any text, without and with a validator: a ScriptError is the reader's
// answer to a bad file; anything else is a bug.
#include "script/MetaParser.h"
#include "script/ScriptError.h"
#include "testing/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    bivio::fuzz::Tracing tracing;
    for (bool validate : {false, true}) {
        try {
            bivio::MetaParser::Parse(bivio::fuzz::Text(data, size),
                                     validate ? std::make_shared<bivio::Validator>() : nullptr);
        } catch (const bivio::ScriptError&) {
        }
    }
    return 0;
}
