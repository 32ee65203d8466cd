// The enumerations of the script languages, with their member names in value order (the
// names are what the script writes and what messages and dumps show).
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

namespace bivio {

enum class EntityType { PERSONAGGIO = 0, INVENTARIO = 1, DISTINTIVO = 2 };
enum class Rule { MINORE = 0, MINORE_UGUALE = 1, UGUALE = 2, MAGGIORE = 3, MAGGIORE_UGUALE = 4 };
enum class PixPos { UP = 0, DOWN = 1 };
enum class CharacterCommand { SET = 0, REMOVE = 1, HIDE = 2, SHOW = 3 };
enum class InventoryCommand { SVUOTA = 0 };

template <class E>
struct EnumNames;

template <>
struct EnumNames<EntityType> {
    static constexpr std::array<std::string_view, 3> names{"PERSONAGGIO", "INVENTARIO",
                                                           "DISTINTIVO"};
};
template <>
struct EnumNames<Rule> {
    static constexpr std::array<std::string_view, 5> names{"MINORE", "MINORE_UGUALE", "UGUALE",
                                                           "MAGGIORE", "MAGGIORE_UGUALE"};
};
template <>
struct EnumNames<PixPos> {
    static constexpr std::array<std::string_view, 2> names{"UP", "DOWN"};
};
template <>
struct EnumNames<CharacterCommand> {
    static constexpr std::array<std::string_view, 4> names{"SET", "REMOVE", "HIDE", "SHOW"};
};
template <>
struct EnumNames<InventoryCommand> {
    static constexpr std::array<std::string_view, 1> names{"SVUOTA"};
};

// The member's name; a value outside the enumeration gives its number as text would, so
// callers get "" here and must treat it as unknown.
template <class E>
constexpr std::string_view EnumName(E value) {
    auto i = static_cast<std::size_t>(value);
    return i < EnumNames<E>::names.size() ? EnumNames<E>::names[i] : std::string_view{};
}

template <class E>
constexpr std::span<const std::string_view> EnumMembers() {
    return EnumNames<E>::names;
}

}  // namespace bivio
