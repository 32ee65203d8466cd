/*
 * Turns a picture line into a Pix: GetPix matches, then Read lowers both words and converts the
 * first to a PixPos.
 */
#include "script/PixParser.h"

#include "base/Utf8.h"
#include "script/EnumHelper.h"

namespace bivio {

// One word alone is split by backtracking: "@pix mappa" gives "mapp" and "a".
const Regex PixParser::rePix{R"(^\s*@pix\s*(\w+)\s*(\w+))"};

std::optional<Pix> PixParser::GetPix(std::string_view line, const ReadContext& context) {
    auto m = rePix.Match(line);
    if (!m) return std::nullopt;
    return Read(*m, context);
}

Pix PixParser::Read(const RegexMatch& m, const ReadContext& context) {
    auto position = Utf8::ToLower(m.Group(1));
    auto name = Utf8::ToLower(m.Group(2));
    return Pix(EnumHelper::FromString<PixPos>(position, context.Messages()), std::move(name));
}

}  // namespace bivio
