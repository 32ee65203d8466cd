/*
 * Finds an inventory command in a line and converts its word to an enumeration member.
 */
#include "script/InventoryCommandParser.h"

#include "script/EnumHelper.h"

namespace bivio {

// The keyword must be in lower case, unlike the word after it, which EnumHelper compares
// caselessly: "@inventario SVUOTA" is accepted.
const Regex InventoryCommandParser::reInventoryCommand{R"(@inventario\s*(\w+))"};

std::optional<InventoryCommand> InventoryCommandParser::GetInventoryCommand(
    std::string_view line, const ReadContext& context) {
    auto m = reInventoryCommand.Match(line);
    if (!m) return std::nullopt;
    return Read(*m, context);
}

InventoryCommand InventoryCommandParser::Read(const RegexMatch& m, const ReadContext& context) {
    return EnumHelper::FromString<InventoryCommand>(m.Group(1), context.Messages());
}

}  // namespace bivio
