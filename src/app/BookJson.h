// The JSON form of a read book, as `bivio dump` prints it: member names as the model spells
// them, enumeration values by member name, absent values as null, objects in field order.
#pragma once

#include <nlohmann/json.hpp>

#include "app/JsonWriter.h"

#include "model/Book.h"
#include "model/Meta.h"
#include "model/Validator.h"
#include "script/CharacterParser.h"

namespace bivio::json {

using Json = nlohmann::ordered_json;

Json ChoiceToJson(const Choice& choice);
Json ModifierToJson(const PageModifier& modifier);
Json PageToJson(const Page& page);
// The pages in chapter order.
Json PagesToJson(const PageMap& pages);
// The same, printed as it is made.
void WritePages(JsonWriter& writer, const PageMap& pages);
// Title, Author, Graphic, Music, Inventory ([{"Id","Quantity"}]), HasHistory, RankList
// ([{"Name","Value"}]); absent members null.
Json MetaToJson(const Meta& meta);
// [{"Id","Stats":[{"Name","Value","HasRank"}],"CharacterBio":{…} or null}] in map order.
Json CharactersToJson(const CharacterMap& characters);
// [{"Level","Text","Line"}] in list order.
Json MessagesToJson(const Validator& validator);

}  // namespace bivio::json
