// The choice lines: groups, conversions, requirements and after-choice effects.
#include <gtest/gtest.h>

#include "model/InputNextLabel.h"
#include "model/InputTextNextLabel.h"
#include "script/ChapterParser.h"
#include "script/ParserHelper.h"
#include "script/ScriptError.h"

using namespace bivio;

namespace {

// One line with the text and the label that must be read from it.
struct ChoiceRow {
    std::string line;
    std::string text;
    std::string next;
};

}  // namespace

TEST(ChoiceReaders, PlainChoiceTakesTheTextToTheLastBracketBeforeTheLabel) {
    // The text runs to the last bracket that a label follows, so inner brackets survive and in the
    // last row the first "] #1" is swallowed into the text. Spaces around the brackets are
    // optional. The label ends at the first space, may hold a hyphen or accented letters, and the
    // text may be empty.
    const std::vector<ChoiceRow> rows{
        {"@scelta [Vai a nord] #2", "Vai a nord", "2"},
        {"  @scelta[Apri [la porta]]  #12-a resto", "Apri [la porta]", "12-a"},
        {"@scelta [Vai] #città", "Vai", "città"},
        {"@scelta [] #3", "", "3"},
        {"@scelta [a] #1 [b] #2", "a] #1 [b", "2"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.line);
        auto c = ParserHelper::GetChoice(r.line);
        ASSERT_TRUE(c);
        EXPECT_EQ(c->Kind(), ChoiceKind::Choice);
        EXPECT_EQ(c->Text, r.text);
        EXPECT_EQ(c->Next, r.next);
        EXPECT_FALSE(c->Requirement);
        EXPECT_FALSE(c->AfterChoice);
    }
    // A line without a label gives a null result, not an error, so callers must test the result
    // before using it.
    EXPECT_FALSE(ParserHelper::GetChoice("@scelta [senza etichetta]"));
}

TEST(ChoiceReaders, RequirementAndAfterChoiceComeFromTheFirstOfEach) {
    // Both parts appear twice with different values, so the checks below show which one was taken.
    // The lower case "inventario" is accepted as the entity word.
    auto c = ParserHelper::GetChoice(
        "@scelta [Paga] #5 @req INVENTARIO monete MAGGIORE_UGUALE 3 @req PERSONAGGIO vita MINORE 1 "
        "@dopoScelta inventario monete -3 @dopoScelta PERSONAGGIO vita 9");
    // Guards the dereferences below: a missing part ends the test here instead of crashing it.
    ASSERT_TRUE(c && c->Requirement && c->AfterChoice);
    EXPECT_EQ(c->Requirement->EntityType, EntityType::INVENTARIO);
    EXPECT_EQ(c->Requirement->Name(), "monete");
    EXPECT_EQ(c->Requirement->GetRule(), Rule::MAGGIORE_UGUALE);
    EXPECT_EQ(c->Requirement->Reference(), 3);
    EXPECT_EQ(c->AfterChoice->EntityType, EntityType::INVENTARIO);
    EXPECT_EQ(c->AfterChoice->PropertyName(), "monete");
    // The sign makes the difference between changing and replacing: -3 is subtracted from the
    // current amount, not stored as the new one.
    EXPECT_FALSE(c->AfterChoice->ShouldSet());
    EXPECT_EQ(c->AfterChoice->Value(), -3);

    // Unsigned: replaces; a signed plus adds.
    auto set = ParserHelper::GetChoice("@scelta [x] #2 @dopoScelta PERSONAGGIO vita 7");
    EXPECT_TRUE(set->AfterChoice->ShouldSet());
    EXPECT_EQ(set->AfterChoice->Value(), 7);
    auto add = ParserHelper::GetChoice("@scelta [x] #2 @dopoScelta PERSONAGGIO vita +7");
    EXPECT_FALSE(add->AfterChoice->ShouldSet());
    EXPECT_EQ(add->AfterChoice->Value(), 7);

    // A negative requirement reference cannot be written: nothing is attached, silently.
    auto negative = ParserHelper::GetChoice("@scelta [x] #2 @req PERSONAGGIO vita MINORE -1");
    EXPECT_FALSE(negative->Requirement);
}

TEST(ChoiceReaders, TimedChoiceReadsSecondsAndFailsWithoutThem) {
    auto t = ParserHelper::GetTimedChoice(
        "@scelta-timer [Corri!] #7 2.5 @req PERSONAGGIO forza MAGGIORE 3 @dopoScelta PERSONAGGIO "
        "forza -1");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->Kind(), ChoiceKind::TimedChoice);
    EXPECT_EQ(t->Text, "Corri!");
    EXPECT_EQ(t->Next, "7");
    // The seconds come right after the label and before the optional parts, and may have decimals.
    EXPECT_FLOAT_EQ(t->Lifetime, 2.5f);
    ASSERT_TRUE(t->Requirement && t->AfterChoice);
    EXPECT_EQ(t->Requirement->GetRule(), Rule::MAGGIORE);
    EXPECT_EQ(t->AfterChoice->Value(), -1);

    // Digits may be missing on one side of the point, as in .5 and 10., but not on both: the lone
    // point is among the failures below.
    EXPECT_FLOAT_EQ(ParserHelper::GetTimedChoice("@scelta-timer [x] #7 .5")->Lifetime, 0.5f);
    EXPECT_FLOAT_EQ(ParserHelper::GetTimedChoice("@scelta-timer [x] #7 10.")->Lifetime, 10.f);
    for (const char* bad :
         {"@scelta-timer [x] #7", "@scelta-timer [x] #7 .", "@scelta-timer [x] #7 abc"}) {
        SCOPED_TRACE(bad);
        // Missing or unreadable seconds throw, unlike a missing label on a plain choice, which
        // only gives null. The line is already known to be a timed choice, so it is not passed
        // over.
        EXPECT_THROW(ParserHelper::GetTimedChoice(bad), ScriptError);
    }
}

TEST(ChoiceReaders, BuyChoiceIsAPlainChoiceWithoutExtras) {
    // The word after the label, here spada, is required but does not show up in the fields
    // checked. The @req that follows it is not attached. The command word is accepted in any case.
    auto b = ParserHelper::GetBuyChoice(
        "@Scelta-Acquisto [Compra la spada] #45 spada @req PERSONAGGIO vita MINORE 1");
    ASSERT_TRUE(b);
    EXPECT_EQ(b->Kind(), ChoiceKind::BuyChoice);
    EXPECT_EQ(b->Text, "Compra la spada");
    EXPECT_EQ(b->Next, "45");
    EXPECT_FALSE(b->Requirement);
    // Without its final word the line is no alternate choice: the label is never cut short
    // to supply that word.
    EXPECT_FALSE(ParserHelper::GetBuyChoice("@scelta-acquisto [Compra] #12"));
}

TEST(ChoiceReaders, NumberPromptCollectsEveryResultInLineOrder) {
    auto p = ParserHelper::GetInputRequestNumber(
        "@input-numero [Quanti [anni] hai?] @risultato MINORE 18 #giovane @default #adulto "
        "@RISULTATO uguale 100 #centenario");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->Kind(), ChoiceKind::InputRequestNumber);
    // Here the text stops at the first closing bracket, so the nested bracket cuts it short,
    // whereas a plain choice would go on to the last one.
    EXPECT_EQ(p->Text, "Quanti [anni");
    // There is no fixed target: the page is chosen from the answer when it is given.
    EXPECT_FALSE(p->Next);
    EXPECT_EQ(p->DefaultLabel, "adulto");
    // Labels and Routers run side by side: the router at an index leads to the label at the same
    // index. The default stands between the two results in the line but is kept apart, so it does
    // not shift them.
    EXPECT_EQ(p->Labels, (std::vector<std::string>{"giovane", "centenario"}));
    ASSERT_EQ(p->Routers.size(), 2u);
    EXPECT_EQ(p->Routers[1].GetRule(), Rule::UGUALE);
    EXPECT_EQ(p->Routers[1].Reference(), 100);
    // 12 is below 18 and goes to giovane, 100 fails that rule but equals the second reference, and
    // 40 meets neither, so it falls to the default.
    EXPECT_EQ(InputNextLabel::Execute("12", *p), "giovane");
    EXPECT_EQ(InputNextLabel::Execute("100", *p), "centenario");
    EXPECT_EQ(InputNextLabel::Execute("40", *p), "adulto");

    auto plain = ParserHelper::GetInputRequestNumber("@input-numero [Quanti?] @default #9");
    // Results are optional. With none, any number such as 3 goes straight to the default.
    EXPECT_TRUE(plain->Routers.empty() && plain->Labels.empty());
    EXPECT_EQ(InputNextLabel::Execute("3", *plain), "9");
}

TEST(ChoiceReaders, TextPromptKeepsTheWordAsWrittenAndReportsOtherRulesWhenAsked) {
    auto validator = std::make_shared<Validator>();
    // The prompt is read through a whole chapter, not through the helper alone, so that the
    // validator and the line number are in place for the messages checked at the end.
    auto pages = ChapterParser::Parse(
        "#1\n"
        "@input-testo [Parola?] @risultato UGUALE Luna #2 @risultato MAGGIORE sole #3 @default "
        "#4\n",
        validator);
    // The cast is not checked at run time, so the kind is verified right after it. The reference
    // points into pages, which must outlive it.
    const auto& p = static_cast<const InputRequestText&>(*pages.at("1")->Choices.at(0));
    EXPECT_EQ(p.Kind(), ChoiceKind::InputRequestText);
    EXPECT_EQ(p.Text, "Parola?");
    EXPECT_EQ(p.Routers[0].Reference(), "Luna");
    EXPECT_EQ(p.Labels, (std::vector<std::string>{"2", "3"}));
    // The unexpected rule is not reported while reading, only later when an answer is routed.
    EXPECT_TRUE(validator->Messages().empty());

    // Comparison ignores case, so lUNA matches Luna. Routing stops at that first result, never
    // reaches the MAGGIORE one, and adds no message.
    EXPECT_EQ(InputTextNextLabel::Execute("lUNA", p), "2");
    // Every routing that reaches the MAGGIORE result reports it, with the line it stands on.
    EXPECT_EQ(InputTextNextLabel::Execute(" luna", p), "4");
    // Even the exact word of the MAGGIORE result does not lead to its label 3, because that rule
    // never matches for text. Together with " luna", whose leading space is not trimmed, this
    // makes the two messages expected below.
    EXPECT_EQ(InputTextNextLabel::Execute("sole", p), "4");
    std::string expected =
        "Input-testo ha una regola non prevista, controlla: @input-testo [Parola?] @risultato "
        "UGUALE Luna #2 @risultato MAGGIORE sole #3 @default #4";
    EXPECT_EQ(validator->Messages(), (std::vector<ValidatorMessage>{{Level::ERROR, expected, 2},
                                                                    {Level::ERROR, expected, 2}}));
}

TEST(ChoiceReaders, DiceTestReadsItsTenGroups) {
    // The groups are text, entity, property, number of dice, sides, modifier, rule, reference,
    // success label and fail label. 3D8-2 splits into 3 dice, 8 sides and -2. The fixed words are
    // accepted in any case.
    auto d = ParserHelper::GetMinigameDice(
        "@prova-dadi [Salta il [fosso]] personaggio agilità 3D8-2 maggiore_uguale 12 SUCCESS #4-a "
        "Fail #5");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->Kind(), ChoiceKind::MinigameDiceData);
    EXPECT_EQ(d->Text, "Salta il [fosso]");
    EXPECT_EQ(d->EntityType, EntityType::PERSONAGGIO);
    EXPECT_EQ(d->Name, "agilità");
    EXPECT_EQ(d->NumDice, 3);
    EXPECT_EQ(d->SideDice, 8);
    EXPECT_EQ(d->ModDice, -2);
    EXPECT_EQ(d->Rule, Rule::MAGGIORE_UGUALE);
    EXPECT_EQ(d->Reference, 12);
    EXPECT_EQ(d->SuccessLabel, "4-a");
    EXPECT_EQ(d->FailLabel, "5");
    // The modifier is the one part of the dice that may be left out: 2d6 reads as 2d6 with 0
    // added.
    EXPECT_EQ(ParserHelper::GetMinigameDice(
                  "@prova-dadi [x] PERSONAGGIO forza 2d6 MINORE 7 success #1 fail #2")
                  ->ModDice,
              0);
}

TEST(ChoiceReaders, DiceWordsAreCheckedInGroupOrder) {
    auto validator = std::make_shared<Validator>();
    // Both words are reported in one reading, since with a validator the first unknown word does
    // not stop the line. The entity stands before the rule in the line, so its message comes
    // first.
    ChapterParser::Parse("#1\n@prova-dadi [x] EROE forza 2d6 PIU 7 success #1 fail #2\n",
                         validator);
    // Fatal, because the checks below index both messages.
    ASSERT_EQ(validator->Messages().size(), 2u);
    EXPECT_EQ(validator->Messages()[0].Text(),
              "Valore <b>EROE</b> non riconosciuto, valori accettati: PERSONAGGIO - INVENTARIO - "
              "DISTINTIVO");
    EXPECT_EQ(
        validator->Messages()[1].Text(),
        "Valore <b>PIU</b> non riconosciuto, valori accettati: MINORE - MINORE_UGUALE - UGUALE - "
        "MAGGIORE - MAGGIORE_UGUALE");
}

TEST(ChoiceReaders, EndingReadsOutcomeRankAndFinalScore) {
    struct Row {
        std::string line;
        bool success, hasRank;
        int final;
    };
    // After the outcome come an optional rank word and an optional score, in that order. Either
    // may stand alone, a missing score reads as 0, and a negative one is allowed.
    const std::vector<Row> rows{
        {"@endOfTheStory [Vittoria] positivo rank 120", true, true, 120},
        {"@ENDOFTHESTORY [Sconfitta] NEGATIVO", false, false, 0},
        {"@endOfTheStory [Fine] Positivo -15", true, false, -15},
        {"@endOfTheStory [Fine] negativo RANK", false, true, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.line);
        auto e = ParserHelper::GetEndOfTheStory(r.line);
        ASSERT_TRUE(e);
        EXPECT_EQ(e->Kind(), ChoiceKind::EndOfTheStory);
        EXPECT_EQ(e->Success, r.success);
        EXPECT_EQ(e->HasRank, r.hasRank);
        EXPECT_EQ(e->Final, r.final);
    }
}

TEST(ChoiceReaders, UnknownWordsWithoutValidatorAndHugeNumbersFail) {
    // The first two rows hold unknown words, which throw because no validator is there to take the
    // message. The other two hold numbers above the 32-bit maximum; 2147483648 exceeds it by just
    // one.
    for (const char* bad :
         {"@scelta [x] #2 @req EROE vita MINORE 1", "@scelta [x] #2 @req PERSONAGGIO vita PIU 1",
          "@scelta [x] #2 @req PERSONAGGIO vita MINORE 99999999999",
          "@input-numero [x] @risultato UGUALE 2147483648 #3 @default #4"}) {
        SCOPED_TRACE(bad);
        // Each line goes through both readers, and an error from either one satisfies the check:
        // the @scelta rows are aimed at the first call and the prompt row at the second.
        EXPECT_THROW(
            {
                ParserHelper::GetChoice(bad);
                ParserHelper::GetInputRequestNumber(bad);
            },
            ScriptError);
    }
}
