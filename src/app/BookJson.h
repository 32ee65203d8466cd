// The JSON form of a read book, as `bivio dump` prints it: member names as the model spells
// them, enumeration values by member name, absent values as null, objects in field order.
#pragma once

#include <nlohmann/json.hpp>

#include "model/Book.h"
#include "model/Validator.h"

namespace bivio::json {

using Json = nlohmann::ordered_json;

Json ChoiceToJson(const Choice& choice);
Json ModifierToJson(const PageModifier& modifier);
Json PageToJson(const Page& page);
// The pages in chapter order.
Json PagesToJson(const PageMap& pages);
// [{"Level","Text","Line"}] in list order.
Json MessagesToJson(const Validator& validator);

}  // namespace bivio::json
