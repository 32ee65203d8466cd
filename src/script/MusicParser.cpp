/*
 * Finds the composer line in any letter case and returns its bracketed name.
 */
#include "script/MusicParser.h"

namespace bivio {

// Built on the first call and shared by later ones, so it does not depend on static initialisation
// order.
const Regex& MusicParser::reGraphic() {
    static const Regex re(R"(@musica\s*\[(.*)\])", Regex::IgnoreCase);
    return re;
}

bool MusicParser::IsMusic(std::string_view line) {
    return reGraphic().IsMatch(line);
}

std::string MusicParser::GetMusic(std::string_view line) {
    auto m = reGraphic().Match(line);
    return m ? m->GroupStr(1) : std::string();
}

}  // namespace bivio
