// The endings a reader has reached, kept in a real SQLite store: each ending once however
// often it is reached, one record per book, there again when the store is opened anew.
#include <gtest/gtest.h>

#include <memory>

#include "model/EndOfTheStory.h"
#include "saves/EndingsReached.h"
#include "services/PreferenceStore.h"
#include "services/SqlitePreferenceStore.h"
#include "testing/TempDir.h"

using namespace bivio;

namespace {

struct InStore : ::testing::Test {
    test::TempDir dir;
    void Open() {
        PreferenceStore::Install(std::make_shared<SqlitePreferenceStore>(dir / "p.sqlite"));
    }
    void SetUp() override { Open(); }
    void TearDown() override { PreferenceStore::Install(nullptr); }
};

}  // namespace

TEST_F(InStore, EachEndingCountsOnceForItsBookAndStaysCounted) {
    const std::string faro = EndingsReached::Name("6", "Il faro è acceso");
    const std::string porta = EndingsReached::Name("3", "Fine");
    EXPECT_EQ(EndingsReached::Count("Il faro nella nebbia"), 0);
    EXPECT_EQ(EndingsReached::Record("Il faro nella nebbia", faro), 1);
    EXPECT_EQ(EndingsReached::Record("Il faro nella nebbia", faro), 1);
    EXPECT_EQ(EndingsReached::Record("Il faro nella nebbia", porta), 2);
    // Another book keeps its own count.
    EXPECT_EQ(EndingsReached::Record("La Lanterna di Vetrovecchio", faro), 1);

    Open();  // the next run
    EXPECT_EQ(EndingsReached::Count("Il faro nella nebbia"), 2);
    EXPECT_EQ(EndingsReached::Record("Il faro nella nebbia", porta), 2);
    EXPECT_EQ(EndingsReached::Count("La Lanterna di Vetrovecchio"), 1);
    // A button's text over lines is one ending, whatever else the record holds.
    EXPECT_EQ(EndingsReached::Record("Il faro nella nebbia", "7 Due\nrighe"), 3);
    EXPECT_EQ(EndingsReached::Record("Il faro nella nebbia", "7 Due righe"), 3);
}

// Two players of one book at once, each with its own store on the one file: each ending
// reached in one is counted with those of the other, whichever wrote last.
TEST_F(InStore, TwoPlayersOnOneFileCountEachOthersEndings) {
    auto first = std::make_shared<SqlitePreferenceStore>(dir / "p.sqlite");
    auto second = std::make_shared<SqlitePreferenceStore>(dir / "p.sqlite");
    const std::string book = "Il faro nella nebbia";
    PreferenceStore::Install(first);
    EXPECT_EQ(EndingsReached::Record(book, "6 Il faro è acceso"), 1);
    PreferenceStore::Install(second);
    EXPECT_EQ(EndingsReached::Record(book, "3 Fine"), 2);
    PreferenceStore::Install(first);
    EXPECT_EQ(EndingsReached::Record(book, "9 Il mare"), 3);
    EXPECT_EQ(EndingsReached::Record(book, "3 Fine"), 3);
    first.reset();
    second.reset();
    Open();
    EXPECT_EQ(EndingsReached::Count(book), 3);
}

TEST(EndingsReached, TheBookCountsEveryEndingButtonOnce) {
    PageMap pages;
    auto page = [&](const std::string& label, std::vector<std::shared_ptr<Choice>> choices) {
        auto p = std::make_shared<Page>(label);
        p->Choices = std::move(choices);
        pages[label] = p;
    };
    page("1", {std::make_shared<Choice>("Avanti", std::nullopt)});
    page("2", {std::make_shared<EndOfTheStory>("Fine"), std::make_shared<EndOfTheStory>("Altro")});
    page("3", {std::make_shared<EndOfTheStory>("Fine")});
    EXPECT_EQ(EndingsReached::InBook(pages), 3);
}
