// The rules: requirements, modifiers with their jumps, after-choice effects and prompts.
#include <gtest/gtest.h>

#include "FakeEntities.h"
#include "base/Log.h"
#include "model/AfterChoiceHelper.h"
#include "model/Book.h"
#include "model/InputNextLabel.h"
#include "model/InputTextNextLabel.h"
#include "model/ModifierHelper.h"
#include "model/RuleCheck.h"
#include "model/SetEntitiesForRequirements.h"

using namespace bivio;
using bivio::testing::FakeProvider;

TEST(Rules, EachRuleComparesValueWithReference) {
    struct Row {
        Rule rule;
        int value, reference;
        bool holds;
    };
    // Each rule has one pair that holds and one that fails, with the value on the left and the
    // reference on the right. The equal pair 2, 2 separates strict from inclusive rules: it fails
    // for MINORE and holds for MINORE_UGUALE.
    const std::vector<Row> rows{
        {Rule::MINORE, 1, 2, true},          {Rule::MINORE, 2, 2, false},
        {Rule::MINORE_UGUALE, 2, 2, true},   {Rule::MINORE_UGUALE, 3, 2, false},
        {Rule::UGUALE, 2, 2, true},          {Rule::UGUALE, 1, 2, false},
        {Rule::MAGGIORE, 3, 2, true},        {Rule::MAGGIORE, 2, 2, false},
        {Rule::MAGGIORE_UGUALE, 2, 2, true}, {Rule::MAGGIORE_UGUALE, 1, 2, false},
    };
    FakeProvider world;
    auto character = world.Add(EntityType::PERSONAGGIO, {});
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(EnumName(r.rule)) + " " + std::to_string(r.value));
        character->values["vita"] = r.value;
        Requirement req(EntityType::PERSONAGGIO, "vita", r.rule, r.reference);
        // A requirement reads the value through its entity when it is checked, so the entity must
        // be bound before IsChecked.
        req.SetEntity(character);
        EXPECT_EQ(req.IsChecked(), r.holds);
        // Unlike a requirement, the jump and the router below take the number as an argument and
        // answer with an optional label, so they need no entity.
        EXPECT_EQ(AfterPageModifier(EntityType::PERSONAGGIO, "vita", "7", r.rule, r.reference)
                      .OnModified(r.value)
                      .has_value(),
                  r.holds);
        EXPECT_EQ(NumberRouter(r.rule, r.reference, "7")(r.value).has_value(), r.holds);
    }
    auto outside = static_cast<Rule>(9);
    Requirement bad(EntityType::PERSONAGGIO, "vita", outside, 1);
    bad.SetEntity(character);
    // For a value outside the enumerators, a requirement throws, while the other two simply give
    // no label. Code that calls IsChecked therefore has an exception to consider.
    EXPECT_THROW(bad.IsChecked(), std::invalid_argument);
    EXPECT_FALSE(AfterPageModifier(EntityType::PERSONAGGIO, "vita", "7", outside, 1).OnModified(1));
    EXPECT_FALSE(NumberRouter(outside, 1, "7")(1));
}

TEST(Rules, RequirementWithoutLiveEntityIsFalseWithAWarning) {
    Page page("1");
    auto choice = std::make_shared<Choice>("Attacca", "2");
    choice->Requirement.emplace(EntityType::PERSONAGGIO, "forza", Rule::MAGGIORE, 3);
    auto badgeChoice = std::make_shared<Choice>("Entra", "3");
    badgeChoice->Requirement.emplace(EntityType::DISTINTIVO, "eroe", Rule::UGUALE, 1);
    page.Choices = {choice, std::make_shared<Choice>("Fuggi", "4"), badgeChoice};

    LogCapture capture;
    FakeProvider noCharacter;
    auto badges = noCharacter.Add(EntityType::DISTINTIVO, {{"eroe", 1}});
    // Binding walks the page's choices and gives each requirement the entity of its own type. With
    // no character available, the first choice cannot be taken, but the badge choice can.
    SetEntitiesForRequirements::Execute(page, noCharacter);
    EXPECT_FALSE(choice->IsChoiceable());
    // A choice without a requirement can be taken whatever the provider holds.
    EXPECT_TRUE(page.Choices[1]->IsChoiceable());
    EXPECT_TRUE(badgeChoice->IsChoiceable());

    // Binding is weak: a play state that is replaced leaves no dangling entity behind.
    FakeProvider world;
    // The returned pointer is dropped, so the provider's map is the sole owner and clearing it
    // below destroys the entity.
    world.Add(EntityType::PERSONAGGIO, {{"forza", 5}});
    // Executing again replaces the earlier bindings. Forza is now 5 > 3, so the choice opens.
    SetEntitiesForRequirements::Execute(page, world);
    EXPECT_TRUE(choice->IsChoiceable());
    world.entities.clear();
    EXPECT_FALSE(choice->IsChoiceable());
    // One warning comes from the check with no character and one from the check after the map was
    // cleared. Binding to a missing entity does not warn by itself.
    EXPECT_EQ(capture.Texts(LogLevel::Warning),
              (std::vector<std::string>{
                  "You're trying to call IsChecked for forza on null entity of type PERSONAGGIO",
                  "You're trying to call IsChecked for forza on null entity of type PERSONAGGIO"}));
}

TEST(Rules, ApplyModifiersSetsOrAddsAndSkipsMissingEntities) {
    Page page("1");
    // The flag chooses between setting and adding: vita becomes 10 whatever it was, while monete
    // goes from 5 to 5 - 3 = 2.
    page.PageModifiers = {{EntityType::PERSONAGGIO, "vita", true, 10},
                          {EntityType::INVENTARIO, "monete", false, -3},
                          {EntityType::DISTINTIVO, "eroe", true, 1},
                          {EntityType::PERSONAGGIO, "forza", false, 2}};
    // ApplyModifiers writes a modifier that carries a jump like any other; choosing a label is
    // left to NextLabel.
    page.PageModifiers[3].AfterPageModifier.emplace(EntityType::PERSONAGGIO, "forza", "9",
                                                    Rule::MAGGIORE, 0);
    FakeProvider world;
    // Adding 2 to INT32_MAX - 1 would overflow a 32-bit sum, so the addition has to saturate.
    auto character = world.Add(EntityType::PERSONAGGIO, {{"vita", 4}, {"forza", INT32_MAX - 1}});
    auto inventory = world.Add(EntityType::INVENTARIO, {{"monete", 5}});
    LogCapture capture;
    // The provider has no badge entity, so the third modifier is skipped with a warning and the
    // fourth is still applied.
    ModifierHelper::ApplyModifiers(page, world);
    EXPECT_EQ(character->values["vita"], 10);
    EXPECT_EQ(inventory->values["monete"], 2);
    // Adding past the top of the range stays at the top.
    EXPECT_EQ(character->values["forza"], INT32_MAX);
    EXPECT_EQ(capture.Texts(),
              (std::vector<std::string>{
                  "You're trying to apply a pagemodifier eroe 1 on null entity of type "
                  "DISTINTIVO"}));

    // An entity that refuses passes its failure on.
    world.Add(EntityType::DISTINTIVO, {})->refuseSet = true;
    // A missing entity is skipped, but an exception from Set leaves ApplyModifiers, so the caller
    // has to deal with it.
    EXPECT_THROW(ModifierHelper::ApplyModifiers(page, world), EntityError);
}

TEST(Rules, NextLabelTakesTheFirstJumpThatHoldsAndAppliesOnlyThatModifier) {
    auto target = std::make_shared<Page>("5");
    target->PageModifiers = {
        {EntityType::INVENTARIO, "monete", false, -1},  // no jump: not applied here
        {EntityType::DISTINTIVO, "eroe", true, 1},      // jump on a missing entity: skipped
        {EntityType::PERSONAGGIO, "vita", false, -2},   // 3 - 2 = 1 < 2: jumps
        {EntityType::PERSONAGGIO, "forza", true, 0},    // would jump too; never evaluated
    };
    target->PageModifiers[1].AfterPageModifier.emplace(EntityType::DISTINTIVO, "eroe", "x",
                                                       Rule::UGUALE, 1);
    target->PageModifiers[2].AfterPageModifier.emplace(EntityType::PERSONAGGIO, "vita", "morte",
                                                       Rule::MINORE, 2);
    target->PageModifiers[3].AfterPageModifier.emplace(EntityType::PERSONAGGIO, "forza", "altro",
                                                       Rule::MINORE, 1);
    PageMap pages;
    // The book shares this Page object with the test, so the later edits to its modifiers are seen
    // by the next NextLabel calls.
    pages.insert("5", target);
    Book book(std::move(pages), "Undefined");

    FakeProvider world;
    auto character = world.Add(EntityType::PERSONAGGIO, {{"vita", 3}, {"forza", 8}});
    auto inventory = world.Add(EntityType::INVENTARIO, {{"monete", 4}});
    LogCapture capture;
    EXPECT_EQ(ModifierHelper::NextLabel(book, "5", world), "morte");
    // The new value is worked out from a read and tested first, and it is written only once the
    // jump holds. Forza does not appear because the search stops at vita.
    EXPECT_EQ(character->calls, (std::vector<std::string>{"Get vita", "Set vita 1"}));
    EXPECT_TRUE(inventory->calls.empty());
    EXPECT_EQ(
        capture.Texts(LogLevel::Warning),
        (std::vector<std::string>{
            "You're trying to apply a pagemodifier eroe 1 on null entity of type DISTINTIVO"}));

    // No test holds: the label unchanged and nothing written. A set of 0 with MINORE 1
    // always jumps.
    character->values = {{"vita", 9}, {"forza", 8}};
    // The log is emptied so that the next check sees the calls of the second run alone.
    character->calls.clear();
    // The forza modifier has to go, because setting 0 always passes its test of less than 1 and
    // would hide the case where no jump holds.
    target->PageModifiers.pop_back();
    // Now 9 - 2 = 7 is not below 2, so vita is read but not written and the label comes back as
    // given.
    EXPECT_EQ(ModifierHelper::NextLabel(book, "5", world), "5");
    EXPECT_EQ(character->calls, (std::vector<std::string>{"Get vita"}));
    // The assignment replaces the whole modifier, so its jump is set again on the next line.
    target->PageModifiers[2] = {EntityType::PERSONAGGIO, "vita", true, 0};
    target->PageModifiers[2].AfterPageModifier.emplace(EntityType::PERSONAGGIO, "vita", "morte",
                                                       Rule::MINORE, 1);
    EXPECT_EQ(ModifierHelper::NextLabel(book, "5", world), "morte");
    EXPECT_EQ(character->values["vita"], 0);
    // A label without a page is returned unchanged instead of causing an error, so the caller
    // still has to check that the page exists.
    EXPECT_EQ(ModifierHelper::NextLabel(book, "missing", world), "missing");
}

TEST(Rules, AfterChoiceSetsOrAddsOnTheLiveEntity) {
    FakeProvider world;
    auto inventory = world.Add(EntityType::INVENTARIO, {{"monete", 5}});
    Choice pay("Paga", "2");
    pay.AfterChoice.emplace(EntityType::INVENTARIO, "monete", false, -3);
    Choice reset("Ricomincia", "1");
    reset.AfterChoice.emplace(EntityType::INVENTARIO, "monete", true, 10);
    Choice onCharacter("Riposa", "3");
    onCharacter.AfterChoice.emplace(EntityType::PERSONAGGIO, "vita", true, 10);

    LogCapture capture;
    // Adding: 5 - 3 = 2. The next choice sets instead, giving 10 and not 12.
    AfterChoiceHelper::Execute(&pay, world);
    EXPECT_EQ(inventory->values["monete"], 2);
    AfterChoiceHelper::Execute(&reset, world);
    EXPECT_EQ(inventory->values["monete"], 10);
    // A null choice is accepted and does nothing.
    AfterChoiceHelper::Execute(nullptr, world);
    AfterChoiceHelper::Execute(&onCharacter, world);
    Choice plain("Vai", "2");
    AfterChoiceHelper::Execute(&plain, world);
    // Texts covers all levels here, so the single line also proves that the null choice and the
    // choice without an effect stay silent.
    EXPECT_EQ(capture.Texts(),
              (std::vector<std::string>{
                  "You're trying to call OnChoiceDone of AfterChoice vita with value 10 "
                  "on null entity of type PERSONAGGIO"}));
}

TEST(Rules, NumberAnswersParseOrBecomeMinusOne) {
    struct Row {
        std::optional<std::string> input;
        int value;
        bool logsError;
    };
    // No input at all gives 0 quietly, but an empty string is an error and gives -1. Outer spaces
    // and a leading plus are accepted. 2147483648 is one past the 32-bit range and fails, while
    // -2147483648 just fits. A failed parse looks the same as a typed -1, so only the log tells
    // them apart.
    const std::vector<Row> rows{
        {std::nullopt, 0, false}, {"42", 42, false},
        {"  -7 ", -7, false},     {"+3", 3, false},
        {"abc", -1, true},        {"", -1, true},
        {"2147483648", -1, true}, {"-2147483648", INT32_MIN, false},
        {"1 2", -1, true},        {"--1", -1, true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.input.value_or("<none>"));
        LogCapture capture;
        EXPECT_EQ(InputNextLabel::Parse(r.input ? std::optional<std::string_view>(*r.input)
                                                : std::nullopt),
                  r.value);
        EXPECT_EQ(capture.Texts(LogLevel::Error).size(), r.logsError ? 1u : 0u);
    }
    InputRequestNumber prompt("Quanti?", "def");
    // Routers are tried in the order they were added, and the first that holds wins. The input abc
    // parses to -1, which passes both tests and takes negativo; 5 passes the second alone, and 50
    // passes neither and gets the default.
    prompt.AddRouter(NumberRouter(Rule::MINORE, 0, "negativo"));
    prompt.AddRouter(NumberRouter(Rule::MINORE, 10, "poco"));
    LogCapture capture;
    EXPECT_EQ(InputNextLabel::Execute("abc", prompt), "negativo");
    EXPECT_EQ(InputNextLabel::Execute("5", prompt), "poco");
    EXPECT_EQ(InputNextLabel::Execute("50", prompt), "def");
}

TEST(Rules, TextAnswersMatchIgnoringCaseButNotSpaces) {
    auto validator = std::make_shared<Validator>();
    InputRequestText prompt("Chi sei?", "def");
    // Text cannot be compared with MAGGIORE, so this router never matches; it reports to the
    // validator and the search goes on to the next one.
    prompt.AddRouter(TextRouter(Rule::MAGGIORE, "x", "mai", validator, "@input-testo …", 4));
    prompt.AddRouter(TextRouter(Rule::UGUALE, "Città", "ok", validator, "@input-testo …", 4));
    // The accented À matches too, so ignoring case reaches beyond the ASCII letters.
    EXPECT_EQ(InputTextNextLabel::Execute("CITTÀ", prompt), "ok");
    // The trailing space is kept, unlike in number answers, so this is a different text.
    EXPECT_EQ(InputTextNextLabel::Execute("città ", prompt), "def");
    // The unsupported rule is reported each time an answer reaches the router, hence two messages
    // for two answers.
    EXPECT_EQ(validator->Messages().size(), 2u);
    EXPECT_EQ(
        validator->Messages()[0],
        ValidatorMessage(Level::ERROR,
                         "Input-testo ha una regola non prevista, controlla: @input-testo …", 4));
    // A validator that is gone is not reported to.
    validator.reset();
    // The answer equals the first router's text, yet its rule still gives no match, so the default
    // is returned even with nobody to report to.
    EXPECT_EQ(InputTextNextLabel::Execute("x", prompt), "def");
}
