// The JSON form of every page member and choice kind, compared whole.
#include <gtest/gtest.h>

#include "app/BookJson.h"
#include "script/ChapterParser.h"

using namespace bivio;

// Parses two pages, since the ending needs one of its own, and compares their JSON with a literal.
// The input covers conversions that are easy to break: "2d6-1" splits into 2 dice, 6 sides and
// modifier -1; the signed "-2" is a change (ShouldSet false) while the unsigned "3" sets the
// value; "Bosco" and "Mago" become lower case, but the text answer "Luna" keeps its capital.
TEST(BookJson, EveryKindAndMemberAsTheDumpPrintsThem) {
    Book book(
        ChapterParser::Parse(
            "#1\n"
            "Testo.\n"
            "@pix up Bosco\n"
            "@personaggio imposta Mago\n@personaggio nascondi\n"
            "@salvataggio\n@inventario svuota\n"
            "@distintivo eroe [Eroe] 5\n"
            "@modificatore PERSONAGGIO vita -2 @dopoModifica PERSONAGGIO vita MINORE 1 #2\n"
            "@modificatore INVENTARIO monete 3\n"
            "@scelta [a] #2 @req INVENTARIO monete MAGGIORE 2 @dopoScelta INVENTARIO monete -2\n"
            "@scelta-timer [b] #2 0.1\n"
            "@scelta-acquisto [c] #2 spada\n"
            "@input-numero [n] @risultato UGUALE 3 #2 @default #1\n"
            "@input-testo [t] @risultato UGUALE Luna #2 @default #1\n"
            "@prova-dadi [d] PERSONAGGIO forza 2d6-1 MAGGIORE 7 success #2 fail #1\n"
            "#2\n"
            "@endOfTheStory [e] positivo rank 10\n"),
        "Undefined");
    // Runs before the conversion because the expected JSON includes Backlinks. Page 1 refers to
    // page 2 seven times and to itself three times, yet each label is expected once in Links, and
    // "1" once in the Backlinks of both pages.
    book.CreateBacklinks();
    auto pages = json::PagesToJson(book.Pages);
    // The expected text has no Id members, so they are removed from both pages before the
    // whole-value comparison.
    pages[0].erase("Id");
    pages[1].erase("Id");
    // Input and dice choices have a null Next because their targets depend on the answer or the
    // throw; those labels appear in DefaultLabel, Labels, SuccessLabel and FailLabel instead.
    auto expected = json::Json::parse(R"([
{"Label": "1", "Text": "Testo.", "IsCheckpoint": true,
 "PixUp": {"PixPos": "UP", "Name": "bosco"}, "PixDown": null,
 "Choices": [
  {"Kind": "Choice", "Text": "a", "Next": "2",
   "Requirement": {"EntityType": "INVENTARIO", "Name": "monete", "Rule": "MAGGIORE", "Reference": 2},
   "AfterChoice": {"EntityType": "INVENTARIO", "Name": "monete", "ShouldSet": false, "Value": -2}},
  {"Kind": "TimedChoice", "Text": "b", "Next": "2", "Requirement": null, "AfterChoice": null,
   "Lifetime": 0.1},
  {"Kind": "BuyChoice", "Text": "c", "Next": "2", "Requirement": null, "AfterChoice": null},
  {"Kind": "InputRequestNumber", "Text": "n", "Next": null, "Requirement": null, "AfterChoice": null,
   "DefaultLabel": "1", "Labels": ["2"], "Results": [{"Rule": "UGUALE", "Reference": 3, "Label": "2"}]},
  {"Kind": "InputRequestText", "Text": "t", "Next": null, "Requirement": null, "AfterChoice": null,
   "DefaultLabel": "1", "Labels": ["2"],
   "Results": [{"Rule": "UGUALE", "Reference": "Luna", "Label": "2"}]},
  {"Kind": "MinigameDiceData", "Text": "d", "Next": null, "Requirement": null, "AfterChoice": null,
   "EntityType": "PERSONAGGIO", "Name": "forza", "NumDice": 2, "SideDice": 6, "ModDice": -1,
   "Rule": "MAGGIORE", "Reference": 7, "SuccessLabel": "2", "FailLabel": "1"}],
 "PageModifiers": [
  {"EntityType": "PERSONAGGIO", "Name": "vita", "ShouldSet": false, "Value": -2,
   "AfterPageModifier": {"EntityType": "PERSONAGGIO", "Name": "vita", "Rule": "MINORE",
                         "Reference": 1, "Next": "2"}},
  {"EntityType": "INVENTARIO", "Name": "monete", "ShouldSet": true, "Value": 3,
   "AfterPageModifier": null}],
 "Badge": {"Id": "eroe", "Text": "Eroe", "Value": 5, "Description": ""},
 "Backlinks": ["1"], "Links": ["2", "1"], "CharacterId": "mago",
 "CharacterCommands": ["SET", "HIDE"], "InventoryCommand": "SVUOTA"},
{"Label": "2", "Text": "", "IsCheckpoint": false, "PixUp": null, "PixDown": null,
 "Choices": [{"Kind": "EndOfTheStory", "Text": "e", "Next": null, "Requirement": null,
              "AfterChoice": null, "Success": true, "HasRank": true, "Final": 10}],
 "PageModifiers": [], "Badge": null, "Backlinks": ["1"], "Links": ["End"], "CharacterId": "",
 "CharacterCommands": [], "InventoryCommand": null}
])");
    // A missing, additional or changed member fails this comparison, and the dump then shows the
    // JSON actually produced.
    EXPECT_EQ(pages, expected) << pages.dump(1);
    // Members come in the model's field order.
    std::vector<std::string> keys;
    // Gathers the keys in iteration order, so the next check also fails when a member is merely
    // moved. Id is absent because it was erased above.
    for (const auto& [k, v] : pages[1].items()) keys.push_back(k);
    EXPECT_EQ(keys,
              (std::vector<std::string>{"Label", "Text", "IsCheckpoint", "PixUp", "PixDown",
                                        "Choices", "PageModifiers", "Badge", "Backlinks", "Links",
                                        "CharacterId", "CharacterCommands", "InventoryCommand"}));
}
