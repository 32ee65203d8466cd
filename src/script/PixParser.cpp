#include "script/PixParser.h"

#include "platform/Utf8.h"
#include "script/ChapterParser.h"
#include "script/EnumHelper.h"

namespace bivio {

const Regex PixParser::rePix{R"(^\s*@pix\s*(\w+)\s*(\w+))"};

std::optional<Pix> PixParser::GetPix(std::string_view line) {
    auto m = rePix.Match(line);
    if (!m) return std::nullopt;
    return Read(*m);
}

Pix PixParser::Read(const RegexMatch& m) {
    auto position = Utf8::ToLower(m.Group(1));
    auto name = Utf8::ToLower(m.Group(2));
    return Pix(EnumHelper::FromString<PixPos>(position, ChapterParser::Validator.get()),
               std::move(name));
}

}  // namespace bivio
