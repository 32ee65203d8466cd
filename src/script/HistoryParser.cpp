/*
 * Tests a line for the history keyword with one pattern built on first use.
 */
#include "script/HistoryParser.h"

namespace bivio {

const Regex& HistoryParser::reHistory() {
    static const Regex re("@history", Regex::IgnoreCase);
    return re;
}

bool HistoryParser::IsHistory(std::string_view line) {
    return reHistory().IsMatch(line);
}

}  // namespace bivio
