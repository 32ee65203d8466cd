// The book: lookup, the current page and its class-wide event, outgoing links and backlinks.
#include <gtest/gtest.h>

#include "base/Log.h"
#include "model/Book.h"
#include "model/BuyChoice.h"
#include "model/EndOfTheStory.h"
#include "model/InputRequestNumber.h"
#include "model/InputRequestText.h"
#include "model/MinigameDiceData.h"
#include "model/TimedChoice.h"

using namespace bivio;

namespace {

// Each entry of nexts becomes one Choice in the given order, duplicates included, so "3", "3", "2"
// links twice to page 3.
std::shared_ptr<Page> MakePage(const std::string& label, std::vector<std::string> nexts = {}) {
    auto p = std::make_shared<Page>(label);
    for (auto& n : nexts) p->Choices.push_back(std::make_shared<Choice>("vai", n));
    return p;
}

// Keys come from each page's own Label, and only shared pointers go into the map.
Book MakeBook(std::vector<std::shared_ptr<Page>> pages) {
    PageMap map;
    for (auto& p : pages) map.insert(p->Label, p);
    return Book(std::move(map), "Undefined");
}

}  // namespace

TEST(Book, AllLabelsFollowTheKindOrderAndAreDistinct) {
    Page p("1");
    auto number = std::make_shared<InputRequestNumber>("quanti?", "n-def");
    number->AddLabel("n1");
    number->AddLabel("7");
    auto text = std::make_shared<InputRequestText>("chi?", "t-def");
    text->AddLabel("t1");
    auto dice = std::make_shared<MinigameDiceData>("salta", EntityType::PERSONAGGIO, "forza", 2, 6,
                                                   0, Rule::MAGGIORE, 7, "ok", "ko");
    // Added in an order unlike the result's, to show the result is ordered by kind.
    p.Choices = {std::make_shared<EndOfTheStory>("fine"),
                 dice,
                 text,
                 number,
                 std::make_shared<Choice>("a", "7"),
                 std::make_shared<TimedChoice>("b", "8", 3.f),
                 std::make_shared<EndOfTheStory>("altra fine"),
                 std::make_shared<BuyChoice>("c", "7"),
                 std::make_shared<InputRequestNumber>("senza risultati", "n-def2")};
    // Label 7 is offered by the plain choice, the buy choice and the first number prompt, yet it
    // is listed once, at its earliest place; the two story ends likewise give one End. Both number
    // defaults come before n1, so labels are not gathered prompt by prompt.
    EXPECT_EQ(Book::GetAllLabels(p), (std::vector<std::string>{"7", "8", "n-def", "n-def2", "n1",
                                                               "t-def", "t1", "ok", "ko", "End"}));
    EXPECT_TRUE(Book::GetAllLabels(Page("vuota")).empty());
}

TEST(Book, BacklinksComeInParagraphOrderOnceAndMissingTargetsWarn) {
    auto book = MakeBook(
        {MakePage("1", {"3", "3", "2"}), MakePage("2", {"3", "99"}), MakePage("3", {"1", "3"})});
    // A story end has no target page: it must add no backlink and cause no "Page null" warning,
    // although GetAllLabels lists it as End.
    book.GetPage("3")->Choices.push_back(std::make_shared<EndOfTheStory>("fine"));
    LogCapture capture;
    book.CreateBacklinks();
    // The second run must leave the same backlinks instead of doubling them. The warning for 99
    // does repeat, once per run.
    book.CreateBacklinks();
    // Page 1 links here twice but counts once, and page 3 is its own backlink because it links to
    // itself.
    EXPECT_EQ(book.GetPage("3")->Backlinks, (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(book.GetPage("1")->Backlinks, (std::vector<std::string>{"3"}));
    EXPECT_EQ(book.GetPage("2")->Backlinks, (std::vector<std::string>{"1"}));
    EXPECT_EQ(capture.Lines(), (std::vector<LogLine>{{LogLevel::Warning, "Page null !!! 99"},
                                                     {LogLevel::Warning, "Page null !!! 99"}}));
}

TEST(Book, SetPageRaisesItsEventEveryTime) {
    auto book = MakeBook({MakePage("1"), MakePage("2")});
    auto other = MakeBook({MakePage("1")});
    std::vector<std::string> seen;
    book.OnCurrentPageChanged.Add(
        [&](std::shared_ptr<Page> p) { seen.push_back(p ? p->Label : std::string("none")); });
    book.SetPage("2");
    book.SetPage("2");
    other.SetPage("1");  // another book's change is its own
    // An unknown label clears the current page and still raises the event, so listeners have to
    // accept a null page.
    book.SetPage("missing");
    EXPECT_EQ(seen, (std::vector<std::string>{"2", "2", "none"}));
    EXPECT_EQ(book.CurrentPage, nullptr);
    EXPECT_EQ(book.GetPage("2")->Label, "2");
    EXPECT_EQ(book.GetPage("Missing"), nullptr);
}

TEST(Page, NumbersGrowAndEmptinessIgnoresLabelCheckpointBadgeAndInventory) {
    // Ids come from a counter shared by all pages, so the expected number is read first instead of
    // assumed. Peeking does not use the number up, and no page may be built between this line and
    // a.
    std::int32_t next = Page::PeekNextId();
    Page a;
    Page b("x");
    EXPECT_EQ(a.Id, next);
    EXPECT_EQ(b.Id, next + 1);

    Page p("1");
    p.IsCheckpoint = true;
    p.Badge = std::make_shared<Badge>("id", "t", 1, "");
    p.InventoryCommand = InventoryCommand::SVUOTA;
    EXPECT_TRUE(p.IsEmpty());
    std::vector<std::function<void(Page&)>> fillers{
        [](Page& q) { q.Text = "x"; },
        [](Page& q) { q.CharacterId = "mago"; },
        [](Page& q) { q.CharacterCommands.push_back(CharacterCommand::HIDE); },
        [](Page& q) { q.Choices.push_back(std::make_shared<Choice>("a", "2")); },
        [](Page& q) { q.PageModifiers.emplace_back(EntityType::PERSONAGGIO, "vita", true, 1); },
        [](Page& q) { q.PixUp = Pix(PixPos::UP, "a"); },
        [](Page& q) { q.PixDown = Pix(PixPos::DOWN, "a"); },
    };
    // Each filler gets a fresh page. On a shared one, the text set by the first filler would make
    // every later check pass.
    for (std::size_t i = 0; i < fillers.size(); ++i) {
        Page q("1");
        fillers[i](q);
        EXPECT_FALSE(q.IsEmpty()) << i;
    }
}
