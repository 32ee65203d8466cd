#include "script/InventoryCommandParser.h"

#include "script/ChapterParser.h"
#include "script/EnumHelper.h"

namespace bivio {

const Regex InventoryCommandParser::reInventoryCommand{R"(@inventario\s*(\w+))"};

std::optional<InventoryCommand> InventoryCommandParser::GetInventoryCommand(std::string_view line) {
    auto m = reInventoryCommand.Match(line);
    if (!m) return std::nullopt;
    return Read(*m);
}

InventoryCommand InventoryCommandParser::Read(const RegexMatch& m) {
    return EnumHelper::FromString<InventoryCommand>(m.Group(1), ChapterParser::Validator.get());
}

}  // namespace bivio
