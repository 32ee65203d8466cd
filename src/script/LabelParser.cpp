/*
 * Recognises label lines and extracts the label: "# 12-a testo" gives "12-a".
 */
#include "script/LabelParser.h"

namespace bivio {

const Regex LabelParser::reLabel{R"(^\s*#\s*(\w+(?:-\w+)*))"};

std::string LabelParser::GetParagraphLabel(std::string_view line) {
    auto m = reLabel.Match(line);
    return m ? Read(*m) : std::string();
}

}  // namespace bivio
