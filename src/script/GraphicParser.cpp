/*
 * Recognises the illustrator line and extracts its name with one shared pattern, built on first
 * use.
 */
#include "script/GraphicParser.h"

namespace bivio {

const Regex& GraphicParser::reGraphic() {
    // The greedy group runs to the last bracket: "[a] b]" gives "a] b".
    static const Regex re(R"(@illustratore\s*\[(.*)\])", Regex::IgnoreCase);
    return re;
}

bool GraphicParser::IsGraphic(std::string_view line) {
    return reGraphic().IsMatch(line);
}

std::string GraphicParser::GetGraphic(std::string_view line) {
    auto m = reGraphic().Match(line);
    return m ? m->GroupStr(1) : std::string();
}

}  // namespace bivio
