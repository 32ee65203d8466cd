// The XML document of a save: the list of play records under `ArrayOfGameStatusSerializable`,
// one child element per member in member order, two-space indent. Saves written by earlier
// builds must stay readable, so the layout is fixed to the byte.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/GameStatusSerializable.h"

namespace bivio {

class SaveDocument {
  public:
    static std::string Write(const std::vector<GameStatusSerializable>& list);
    // The same document in parts, for a writer that keeps what did not change: a list of one
    // or more records is HEADER, then WriteRecord of each record, then FOOTER.
    static const std::string& Header();
    static std::string WriteRecord(const GameStatusSerializable& record);
    static constexpr std::string_view FOOTER = "\n</ArrayOfGameStatusSerializable>";
    // Accepts any document of that shape: members in any order, unknown elements skipped,
    // missing ones left at their construction values, the declared encoding ignored. A root
    // of another name, malformed XML, an unreadable value or more play records than
    // Limits::MAX_HISTORY throws SaveError.
    static std::vector<GameStatusSerializable> Read(std::string_view text);
};

}  // namespace bivio
