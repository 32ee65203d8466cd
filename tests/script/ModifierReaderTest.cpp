// The modifier line and its conditional jump.
#include <gtest/gtest.h>

#include "script/ChapterParser.h"
#include "script/ParserHelper.h"
#include "script/ScriptError.h"

using namespace bivio;

namespace {

// One modifier line and what reading it must give. shouldSet is true when the number has no sign,
// and value keeps its sign otherwise.
struct Row {
    std::string line;
    EntityType type;
    std::string name;
    bool shouldSet;
    int value;
};

}  // namespace

TEST(ModifierReader, SignDecidesBetweenSettingAndAdding) {
    // An unsigned 1 sets, while +1 and -1 both add, so +1 and 1 give the same value and differ
    // only in ShouldSet. The rows also cover type words in either case and text before and after
    // the modifier.
    const std::vector<Row> rows{
        {"@modificatore inventario spada 1", EntityType::INVENTARIO, "spada", true, 1},
        {"@modificatore inventario spada +1", EntityType::INVENTARIO, "spada", false, 1},
        {"@modificatore INVENTARIO spada -1", EntityType::INVENTARIO, "spada", false, -1},
        {"Trovi @modificatore Personaggio vita 10 monete", EntityType::PERSONAGGIO, "vita", true,
         10},
        {"@modificatore DISTINTIVO eroe 1", EntityType::DISTINTIVO, "eroe", true, 1},
        // Backtracking: a name ending in digits with no number of its own gives its last digit.
        {"@modificatore INVENTARIO chiave12", EntityType::INVENTARIO, "chiave1", true, 2},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.line);
        auto m = ParserHelper::GetPageModifier(r.line);
        // Leaves the test at the first row without a match, since the checks below dereference m.
        // Those go on after a mismatch.
        ASSERT_TRUE(m);
        EXPECT_EQ(m->EntityType, r.type);
        EXPECT_EQ(m->Name, r.name);
        EXPECT_EQ(m->ShouldSet, r.shouldSet);
        EXPECT_EQ(m->Value, r.value);
        EXPECT_FALSE(m->AfterPageModifier);
    }
}

TEST(ModifierReader, JumpIsReadFromTheFirstDopoModifica) {
    // The two jumps differ in entity, name, rule, number and label, so a reader that took the
    // second, or mixed them, would fail below. The first also writes its type and rule in lower
    // case.
    auto m = ParserHelper::GetPageModifier(
        "@modificatore PERSONAGGIO vita -3 @dopoModifica inventario oro minore_uguale -2 #morte "
        "@dopoModifica PERSONAGGIO vita UGUALE 0 #altro");
    ASSERT_TRUE(m && m->AfterPageModifier);
    const auto& j = *m->AfterPageModifier;
    EXPECT_EQ(j.EntityType, EntityType::INVENTARIO);
    EXPECT_EQ(j.Name(), "oro");
    EXPECT_EQ(j.GetRule(), Rule::MINORE_UGUALE);
    EXPECT_EQ(j.Reference(), -2);
    EXPECT_EQ(j.Next, "morte");

    // A jump without "#" and a label is ignored.
    EXPECT_FALSE(ParserHelper::GetPageModifier(
                     "@modificatore PERSONAGGIO vita -3 @dopoModifica PERSONAGGIO vita MINORE 1")
                     ->AfterPageModifier);
}

TEST(ModifierReader, UnknownWordsAreReportedInLineOrderWithValueZero) {
    auto validator = std::make_shared<Validator>();
    // EROE and MOSTRO are no entity types and QUASI is no rule. The page is still built, with
    // PERSONAGGIO and MINORE in their place, and the modifier stands on the third line of the
    // text.
    auto pages = ChapterParser::Parse(
        "#1\ntesto\n@modificatore EROE vita 1 @dopoModifica MOSTRO vita QUASI 1 #2\n", validator);
    const auto& m = pages.at("1")->PageModifiers.at(0);
    EXPECT_EQ(m.EntityType, EntityType::PERSONAGGIO);
    EXPECT_EQ(m.AfterPageModifier->GetRule(), Rule::MINORE);
    EXPECT_EQ(m.SourceLine, 3);
    std::vector<std::string> texts;
    for (const auto& msg : validator->Messages()) {
        // Cuts each message just before its closing tag, which leaves the fixed start and the
        // reported word, such as "Valore <b>EROE".
        texts.push_back(msg.Text().substr(0, msg.Text().find("</b>")));
        EXPECT_EQ(msg.Line(), 3);
    }
    EXPECT_EQ(texts,
              (std::vector<std::string>{"Valore <b>EROE", "Valore <b>MOSTRO", "Valore <b>QUASI"}));
}

TEST(ModifierReader, NumbersBeyondTheRangeFailTheLine) {
    EXPECT_THROW(ParserHelper::GetPageModifier("@modificatore PERSONAGGIO vita 2147483648"),
                 ScriptError);
    // The lowest value has a magnitude one above the highest, so the digits can't be judged
    // without their sign: 2147483648 throws above, and the same digits after a minus fit.
    EXPECT_EQ(ParserHelper::GetPageModifier("@modificatore PERSONAGGIO vita -2147483648")->Value,
              INT32_MIN);
}
