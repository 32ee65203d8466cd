/*
 * Pins down the XML form of a save in both directions. GoldenHistory and GOLDEN are a pair, the
 * states and their exact text, so a change to the format or to the sample states has to be made in
 * both. Further tests feed handwritten documents to Persistence::Deserialize to show what the
 * reader tolerates and what it refuses, with the exact message. The last ones follow text and
 * records back into GameStatus objects, where characters are looked up by id in the source made by
 * test::SourceOf.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SaveFixtures.h"
#include "model/History.h"
#include "model/SaveError.h"
#include "saves/Persistence.h"

using namespace bivio;

namespace {

// Three states: a character with a ranked negative statistic and an empty inventory; a
// label, item and badge texts with the characters XML escapes, an empty description;
// nothing but the label and the footer flag.
History GoldenHistory(CharacterController& characters) {
    // One GameStatus is changed and added again, so the result depends on Add copying what it is
    // given. The sword set below goes into the same Inventory object, yet the first state must
    // still be written with an empty inventory.
    History history;
    GameStatus gs;
    gs.Character = characters.GetCopyOfCharacter("eroe");
    gs.Character->Set("Vita", -3);
    // Index 1 is "Vita"; the statistics keep their order, "Forza" first, as the golden text shows.
    gs.Character->Stats[1]->SetHasRank(true);
    gs.Inventory = std::make_shared<Inventory>();
    history.Add(gs);

    gs.CurrentLabel = "a&b<c>";
    gs.IsFooterShown = true;
    // A new character is put in place of the old one. This one has no statistics, so its state is
    // written without a <CharacterStats> element.
    gs.Character = characters.GetCopyOfCharacter("muto");
    gs.Inventory->Set("spada", 1);
    gs.Inventory->Set("pozione <rossa>", 3);
    gs.BadgeList = std::make_shared<BadgeList>();
    gs.BadgeList->Add(std::make_shared<Badge>("coraggio", "Il coraggioso & forte", 5, ""));
    gs.BadgeList->Add(std::make_shared<Badge>("x", "", -2, "<b>bravo</b>"));
    history.Add(gs);

    // A fresh object, so no character, inventory or badges carry over from the states above.
    GameStatus bare;
    bare.CurrentLabel = "fine-1";
    history.Add(bare);
    return history;
}

// Whitespace counts here, since the comparison is byte for byte: two spaces for each level and no
// line break at the end. Absent and empty differ for an inventory: the first state has an empty
// one and gets <InventoryItems />, the third has none and gets no element.
const char* const GOLDEN =
    R"(<?xml version="1.0" encoding="utf-16"?>
<ArrayOfGameStatusSerializable xmlns:xsd="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
  <GameStatusSerializable>
    <CurrentLabel>1</CurrentLabel>
    <IsFooterShown>false</IsFooterShown>
    <CharacterId>eroe</CharacterId>
    <CharacterStats>
      <CharacterStat>
        <HasRank>true</HasRank>
        <Name>Forza</Name>
        <Value>10</Value>
      </CharacterStat>
      <CharacterStat>
        <HasRank>true</HasRank>
        <Name>Vita</Name>
        <Value>-3</Value>
      </CharacterStat>
    </CharacterStats>
    <InventoryItems />
  </GameStatusSerializable>
  <GameStatusSerializable>
    <CurrentLabel>a&amp;b&lt;c&gt;</CurrentLabel>
    <IsFooterShown>true</IsFooterShown>
    <CharacterId>muto</CharacterId>
    <InventoryItems>
      <Item>
        <Id>spada</Id>
        <Quantity>1</Quantity>
      </Item>
      <Item>
        <Id>pozione &lt;rossa&gt;</Id>
        <Quantity>3</Quantity>
      </Item>
    </InventoryItems>
    <Badges>
      <Badge>
        <Id>coraggio</Id>
        <Text>Il coraggioso &amp; forte</Text>
        <Value>5</Value>
        <Description />
      </Badge>
      <Badge>
        <Id>x</Id>
        <Text />
        <Value>-2</Value>
        <Description>&lt;b&gt;bravo&lt;/b&gt;</Description>
      </Badge>
    </Badges>
  </GameStatusSerializable>
  <GameStatusSerializable>
    <CurrentLabel>fine-1</CurrentLabel>
    <IsFooterShown>false</IsFooterShown>
  </GameStatusSerializable>
</ArrayOfGameStatusSerializable>)";

TEST(SaveDocument, WritesTheGoldenDocumentByteForByte) {
    auto characters = test::Characters();
    EXPECT_EQ(Persistence::Serialize(GoldenHistory(*characters).Serialize()), GOLDEN);
    // No records at all is still a valid document, with the root closed in its own tag.
    EXPECT_EQ(Persistence::Serialize({}),
              "<?xml version=\"1.0\" encoding=\"utf-16\"?>\n<ArrayOfGameStatusSerializable "
              "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
              "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" />");
}

TEST(SaveDocument, ReadsTheGoldenDocumentBackIntoTheSameStates) {
    auto characters = test::Characters();
    History loaded;
    // Reading takes two steps: the text becomes plain records, then History turns each record into
    // a state with the help of the character source.
    loaded.Deserialize(Persistence::Deserialize(GOLDEN), test::SourceOf(characters));
    ASSERT_EQ(loaded.Count(), 3u);
    // Writing the loaded states again must give the same text, which catches a member lost in
    // reading even if no check below names it.
    EXPECT_EQ(Persistence::Serialize(loaded.Serialize()), GOLDEN);

    const GameStatus& first = loaded.Entries()[0];
    ASSERT_TRUE(first.Character && first.Inventory);
    EXPECT_EQ(first.Character->Get("Vita"), -3);
    EXPECT_TRUE(first.Character->Stats[1]->HasRank());
    ASSERT_TRUE(first.Character->CharacterBio);  // the template's, not saved
    EXPECT_EQ(first.Character->CharacterBio->Name, "Aldo");
    // An empty inventory comes back as an object without items, while the missing badges come back
    // as a null list.
    EXPECT_TRUE(first.Inventory->Items.empty());
    EXPECT_FALSE(first.BadgeList);

    const GameStatus& second = loaded.Entries()[1];
    EXPECT_EQ(second.CurrentLabel, "a&b<c>");
    EXPECT_TRUE(second.Character->Stats.empty());  // the template has none either
    EXPECT_EQ(second.Inventory->Get("pozione <rossa>"), 3);
    ASSERT_EQ(second.BadgeList->Badges.size(), 2u);
    EXPECT_EQ(*second.BadgeList->Badges[0], Badge("coraggio", "Il coraggioso & forte", 5, ""));

    const GameStatus& third = loaded.Entries()[2];
    // True if at least one of the three pointers is set, so this fails as soon as one object is
    // made up for a bare state.
    EXPECT_FALSE(third.Character || third.Inventory || third.BadgeList);
}

TEST(SaveDocument, ReadingIsTolerantOfOrderUnknownsAndMissingMembers) {
    // No namespaces, another declared encoding, members out of order, unknown elements,
    // comments, CDATA, spaces around values, "1"/"0" truth values and a plus sign.
    const char* doc = R"(<?xml version="1.0" encoding="utf-8"?>
<ArrayOfGameStatusSerializable>
  <Unknown><CurrentLabel>ignored</CurrentLabel></Unknown>
  <GameStatusSerializable>
    <Badges><Badge><Value> +7 </Value><Id>b</Id></Badge><Other /></Badges>
    <CharacterStats>
      <CharacterStat><Value>-2147483648</Value><Name><![CDATA[a&b]]> c</Name></CharacterStat>
    </CharacterStats>
    <!-- a note -->
    <IsFooterShown> 1 </IsFooterShown>
    <Extra>5</Extra>
    <CurrentLabel>  spazi  </CurrentLabel>
    <CharacterId>eroe</CharacterId>
    <InventoryItems>
    </InventoryItems>
  </GameStatusSerializable>
  <GameStatusSerializable />
</ArrayOfGameStatusSerializable>
)";
    auto records = Persistence::Deserialize(doc);
    // The label inside <Unknown> produces no record, and the empty <GameStatusSerializable /> does
    // count as one.
    ASSERT_EQ(records.size(), 2u);
    const GameStatusSerializable& r = records[0];
    // Text keeps its outer spaces, whereas numbers and truth values are trimmed first: " 1 " is
    // read as true and " +7 " as 7.
    EXPECT_EQ(r.CurrentLabel, "  spazi  ");
    EXPECT_TRUE(r.IsFooterShown);
    ASSERT_TRUE(r.CharacterStats && r.CharacterStats->size() == 1);
    // The CDATA part and the plain text after it are joined into one value: "a&b" and " c" give
    // "a&b c".
    EXPECT_EQ((*r.CharacterStats)[0]->Name(), "a&b c");
    // Written as a subtraction because 2147483648 does not fit a 32-bit int, so the smallest value
    // cannot be spelled as one int literal.
    EXPECT_EQ((*r.CharacterStats)[0]->Value(), -2147483647 - 1);
    // The statistic has no <HasRank>, and a missing truth value is read as false.
    EXPECT_FALSE((*r.CharacterStats)[0]->HasRank());
    ASSERT_TRUE(r.InventoryItems);
    // An element with nothing but whitespace inside gives an empty list, not an absent one.
    EXPECT_TRUE(r.InventoryItems->empty());
    ASSERT_TRUE(r.Badges && r.Badges->size() == 1);
    // A badge without <Text> and <Description> gets empty strings for them.
    EXPECT_EQ(*(*r.Badges)[0], Badge("b", "", 7, ""));

    const GameStatusSerializable& empty = records[1];
    EXPECT_FALSE(empty.CurrentLabel || empty.CharacterId || empty.CharacterStats ||
                 empty.InventoryItems || empty.Badges || empty.IsFooterShown);
    // A state without a label starts at the first paragraph.
    EXPECT_EQ(empty.Deserialize(test::SourceOf(test::Characters())).CurrentLabel, "1");
}

TEST(SaveDocument, RefusesWhatIsNotASaveDocument) {
    const std::string head = R"(<?xml version="1.0" encoding="utf-16"?>)"
                             "\n<ArrayOfGameStatusSerializable>\n<GameStatusSerializable>\n";
    const std::string tail = "\n</GameStatusSerializable>\n</ArrayOfGameStatusSerializable>";
    // Element names and truth values are matched with their case, so "True" is refused. 2147483648
    // is one above the largest 32-bit value, and 57343 is 0xDFFF, the last surrogate. A very long
    // character reference is shortened in the message.
    struct Case {
        std::string text;
        std::string message;
    } cases[] = {
        {"", "not a save document: malformed XML at line 1: No document element found"},
        {"<ArrayOfGameStatus />",
         "not a save document: the root element is <ArrayOfGameStatus>, not "
         "<ArrayOfGameStatusSerializable>"},
        {"<arrayofgamestatusserializable />",
         "not a save document: the root element is <arrayofgamestatusserializable>, not "
         "<ArrayOfGameStatusSerializable>"},
        {"<ArrayOfGameStatusSerializable /><ArrayOfGameStatusSerializable />",
         "not a save document: more than one root element"},
        {head + "<CurrentLabel>1</CurrentLabel>\n</ArrayOfGameStatusSerializable>",
         "not a save document: malformed XML at line 5: Start-end tags mismatch"},
        {head + "<IsFooterShown>yes</IsFooterShown>" + tail,
         "not a save document: <IsFooterShown> at line 4 holds \"yes\", not true or false"},
        {head + "<IsFooterShown>True</IsFooterShown>" + tail,
         "not a save document: <IsFooterShown> at line 4 holds \"True\", not true or false"},
        {head + "<Badges><Badge><Value>12a</Value></Badge></Badges>" + tail,
         "not a save document: <Value> at line 4 holds \"12a\", not a 32-bit whole number"},
        {head + "<InventoryItems>\n<Item><Quantity>2147483648</Quantity></Item></InventoryItems>" +
             tail,
         "not a save document: <Quantity> at line 5 holds \"2147483648\", not a 32-bit whole "
         "number"},
        {head + "<CharacterStats><CharacterStat><Value /></CharacterStat></CharacterStats>" + tail,
         "not a save document: <Value> at line 4 holds \"\", not a 32-bit whole number"},
        {head +
             "<CharacterStats><CharacterStat><Value>+-1</Value></CharacterStat></CharacterStats>" +
             tail,
         "not a save document: <Value> at line 4 holds \"+-1\", not a 32-bit whole number"},
        // Character references to what is no character: read as bytes that are no UTF-8
        // text, they would be played and written back as a save the next start refuses.
        {head + "<CurrentLabel>a&#xD800;</CurrentLabel>" + tail,
         "not a save document: the character reference &#xD800; at line 4 is no Unicode "
         "character"},
        {head + "<Badges><Badge><Text>&#57343;</Text></Badge></Badges>" + tail,
         "not a save document: the character reference &#57343; at line 4 is no Unicode "
         "character"},
        {head + "<CharacterId>\n&#x110000;</CharacterId>" + tail,
         "not a save document: the character reference &#x110000; at line 5 is no Unicode "
         "character"},
        // Past 32 bits the number would wrap round to "A".
        {head + "<CurrentLabel>&#x100000041;</CurrentLabel>" + tail,
         "not a save document: the character reference &#x100000041; at line 4 is no Unicode "
         "character"},
        {head + "<CurrentLabel>&#99999999999999999999999999;</CurrentLabel>" + tail,
         "not a save document: the character reference &#9999999999999999… at line 4 is no "
         "Unicode character"},
        {head + "<CurrentLabel>&#0;</CurrentLabel>" + tail,
         "not a save document: the character reference &#0; at line 4 is no Unicode "
         "character"},
    };
    for (const Case& c : cases) {
        try {
            Persistence::Deserialize(c.text);
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const SaveError& e) {
            // Whole messages are compared, line numbers and quoted values included, so new wording
            // in the reader has to be repeated in the table above.
            EXPECT_EQ(std::string(e.what()), c.message) << c.text;
        }
    }
}

TEST(SaveDocument, CharacterReferencesToCharactersAreReadAndTextThatLooksLikeOneIsText) {
    // The values sit at the edges of what is accepted: U+D7FF and U+E000 lie just outside the
    // surrogates, and U+10FFFF is the last code point. The references in the second element would
    // be refused as real ones, but CDATA and comments hold no references.
    const std::string doc =
        "<ArrayOfGameStatusSerializable><GameStatusSerializable>"
        "<CurrentLabel>&#x41;&#233;&#x10FFFF;&#x1;&#xD7FF;&#xE000;&#13;</CurrentLabel>"
        "<CharacterId><![CDATA[&#xD800;]]><!-- &#0; --></CharacterId>"
        "</GameStatusSerializable></ArrayOfGameStatusSerializable>";
    auto records = Persistence::Deserialize(doc);
    ASSERT_EQ(records.size(), 1u);
    // The carriage return given as a reference has to stay one and not become a line feed, as
    // XML's line-end rule would make of a raw one.
    EXPECT_EQ(records[0].CurrentLabel, "A\u00e9\U0010FFFF\x01\uD7FF\uE000\r");
    // The CDATA content is kept letter by letter, and the comment beside it adds nothing to the
    // value.
    EXPECT_EQ(records[0].CharacterId, "&#xD800;");
}

TEST(SaveDocument, TextSurvivesWriteAndRead) {
    auto characters = test::Characters();
    // Each text is one that a careless writer or reader would change: spaces alone or at the ends,
    // quotes, markup that must stay text, accented letters, a tab, and line ends, where XML turns
    // a raw carriage return into a line feed.
    const std::string texts[] = {
        " ",           "  a  b  ",  "\"quoted\" 'single'", "&amp; <![CDATA[x]]>",
        "città è già", "tab\there", "line\nbreak",         "carriage\rreturn\r\n"};
    for (const std::string& text : texts) {
        GameStatus gs;
        gs.CurrentLabel = text;
        gs.Character = characters->GetCopyOfCharacter("eroe");
        // The same text is placed in a label, a statistic's name and three badge fields, since
        // each of them could be escaped or trimmed differently.
        gs.Character->Stats[0]->SetName(text);
        gs.BadgeList = std::make_shared<BadgeList>();
        gs.BadgeList->Add(std::make_shared<Badge>(text, text, 1, text));
        // The full way out and back: state to record, record to XML, XML to record; the step back
        // to a state follows below.
        auto records = Persistence::Deserialize(Persistence::Serialize({gs.Serialize()}));
        ASSERT_EQ(records.size(), 1u);
        GameStatus back = records[0].Deserialize(test::SourceOf(characters));
        EXPECT_EQ(back.CurrentLabel, text);
        EXPECT_EQ(back.Character->Stats[0]->Name(), text);
        EXPECT_EQ(*back.BadgeList->Badges[0], Badge(text, text, 1, text));
    }
}

TEST(GameStatusSerializable, UnknownCharacterAndDuplicateItemFailAfterEarlierRecords) {
    auto characters = test::Characters();
    GameStatusSerializable good;
    good.CurrentLabel = "2";
    GameStatusSerializable stranger;
    stranger.CharacterId = "ignoto";
    GameStatusSerializable twice;
    // The ids clash although the quantities differ. The reader must neither add them up nor let
    // the last one win.
    twice.InventoryItems = {Inventory::Item("oro", 1), Inventory::Item("oro", 2)};

    History history;
    try {
        // Records are turned into states in order, so the good one is already in the history when
        // the second one throws.
        history.Deserialize({good, stranger}, test::SourceOf(characters));
        ADD_FAILURE();
    } catch (const std::out_of_range& e) {
        // An unknown character surfaces as std::out_of_range and a duplicate item as SaveError, so
        // code that loads a history has to be ready for both.
        EXPECT_STREQ(e.what(), "Character ignoto not found in dictionary");
    }
    ASSERT_EQ(history.Count(), 1u);  // the record before the failure stays
    try {
        history.Deserialize({good, twice}, test::SourceOf(characters));
        ADD_FAILURE();
    } catch (const SaveError& e) {
        EXPECT_STREQ(e.what(), "the save holds the inventory item \"oro\" twice");
    }
    // Deserialize adds to what the history holds and does not clear it first: 1 state from the
    // first call and 1 good record from the second make 2.
    EXPECT_EQ(history.Count(), 2u);
}

}  // namespace
