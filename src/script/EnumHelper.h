// Reads the enumeration words of the script files, without regard to letter case.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "model/Enums.h"
#include "model/Validator.h"
#include "script/ScriptError.h"

namespace bivio {

namespace detail {
// ASCII-and-Unicode-aware caseless comparison of a word with a member name.
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
std::string UnknownValueMessage(std::string_view word, std::span<const std::string_view> names);
}  // namespace detail

class EnumHelper {
  public:
    // The member named by the word. An unknown word adds the error "Valore <b>…</b> non
    // riconosciuto, valori accettati: …" to the validator and gives the member of value 0;
    // without a validator it throws ScriptError.
    template <class E>
    static E FromString(std::string_view value, Validator* validator) {
        auto names = EnumMembers<E>();
        for (std::size_t i = 0; i < names.size(); ++i)
            if (detail::EqualsIgnoreCase(value, names[i])) return static_cast<E>(i);
        std::string message = detail::UnknownValueMessage(value, names);
        if (!validator) throw ScriptError(message);
        validator->AddError(message);
        return static_cast<E>(0);
    }

    template <class E>
    static std::span<const std::string_view> GetEnumValues() {
        return EnumMembers<E>();
    }
};

}  // namespace bivio
