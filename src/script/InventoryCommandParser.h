// The inventory command ("@inventario svuota"), found anywhere in a line.
#pragma once

#include <optional>
#include <string_view>

#include "base/Regex.h"
#include "model/Enums.h"
#include "script/ReadContext.h"

namespace bivio {

class InventoryCommandParser {
  public:
    static const Regex reInventoryCommand;
    static bool IsInventoryCommand(std::string_view line) {
        return reInventoryCommand.IsMatch(line);
    }
    // None when the line holds no inventory command; an unknown word reports to the
    // reading's validator (SVUOTA) or throws ScriptError without one.
    static std::optional<InventoryCommand> GetInventoryCommand(std::string_view line,
                                                               const ReadContext& context = {});
    static InventoryCommand Read(const RegexMatch& m, const ReadContext& context);
};

}  // namespace bivio
