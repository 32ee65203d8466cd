// Readings of different books on different threads at once give what the same readings give
// one after the other: pages, messages and the lines the messages are about.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <thread>

#include "model/InputRequestNumber.h"
#include "model/InputRequestText.h"
#include "script/ChapterParser.h"
#include "script/CharacterParser.h"
#include "script/MetaParser.h"
#include "testing/ChapterGenerator.h"

using namespace bivio;

namespace {

struct BookText {
    std::string chapter, meta, characters;
};

// A generated chapter with a line after every label that its validator reports on, so each
// reading adds messages all along, while the other thread does the same.
BookText MakeBook(std::uint64_t seed, const std::string& badLine) {
    BookText book;
    std::istringstream in(bench::GenerateChapter(150, seed));
    for (std::string line; std::getline(in, line);) {
        book.chapter += line + "\n";
        if (line.starts_with("#")) book.chapter += badLine + "\n";
    }
    for (int i = 0; i < 40; ++i) {
        book.meta += "@rank [r" + std::to_string(i) + "] " + std::to_string(i * 10) + "\n";
        book.meta += badLine + " " + std::to_string(i) + "\n";
        book.characters += "@personaggio inizio p" + std::to_string(i) + "\n@caratteristica vita " +
                           std::to_string(seed + i) + "\n" + badLine + "\n@personaggio fine p\n";
    }
    return book;
}

void Describe(std::ostream& out, const Validator& v) {
    for (const auto& m : v.Messages())
        out << static_cast<int>(m.GetLevel()) << ':' << m.Line() << ':' << m.Text() << '\n';
}

// Everything a reading gives, except the page numbers, which only grow from one reading to
// the next; those are collected apart.
struct Reading {
    std::string summary;
    std::vector<std::int32_t> ids;
};

Reading Read(const BookText& book) {
    Reading r;
    std::ostringstream out;
    auto chapterMessages = std::make_shared<Validator>();
    PageMap pages = ChapterParser::Parse(book.chapter, chapterMessages);
    for (const auto& [label, page] : pages) {
        r.ids.push_back(page->Id);
        out << '#' << label << '@' << page->SourceLine << ' ' << page->Text << '|'
            << (page->PixUp ? page->PixUp->Name : "-") << '|' << page->CharacterId << '\n';
        for (const auto& c : page->Choices) {
            out << " c" << static_cast<int>(c->Kind()) << '@' << c->SourceLine << ' ' << c->Text
                << "->" << c->Next.value_or("") << (c->Requirement ? " req" : "")
                << (c->AfterChoice ? " after" : "") << '\n';
            if (const auto* text = dynamic_cast<const InputRequestText*>(c.get()))
                for (const auto& label : text->Labels) out << "  " << label << '\n';
        }
        for (const auto& m : page->PageModifiers)
            out << " m" << static_cast<int>(m.EntityType) << m.Name << m.Value << '@'
                << m.SourceLine << (m.AfterPageModifier ? " jump" : "") << '\n';
    }
    Describe(out, *chapterMessages);
    auto metaMessages = std::make_shared<Validator>();
    Meta meta = MetaParser::Parse(book.meta, metaMessages);
    out << "ranks " << (meta.RankList ? meta.RankList->size() : 0) << '\n';
    Describe(out, *metaMessages);
    auto characterMessages = std::make_shared<Validator>();
    for (const auto& [id, character] : CharacterParser::Parse(book.characters, characterMessages))
        out << id << ' ' << character->Stats.at(0)->Value() << '\n';
    Describe(out, *characterMessages);
    r.summary = out.str();
    return r;
}

}  // namespace

TEST(ConcurrentReading, TwoBooksOnTwoThreadsReadAsOneAfterTheOther) {
    const BookText books[] = {MakeBook(1, "@pix sopra bosco"),
                              MakeBook(2, "@inventario riempi @modificatore EROE vita 1")};
    const Reading expected[] = {Read(books[0]), Read(books[1])};
    ASSERT_NE(expected[0].summary, expected[1].summary);
    ASSERT_NE(expected[0].summary.find("Valore <b>sopra</b>"), std::string::npos);

    constexpr int rounds = 30;
    std::vector<Reading> got[2];
    std::vector<std::thread> threads;
    for (int b = 0; b < 2; ++b)
        threads.emplace_back([&, b] {
            for (int i = 0; i < rounds; ++i) got[b].push_back(Read(books[b]));
        });
    for (auto& t : threads) t.join();

    std::set<std::int32_t> ids;
    std::size_t pages = 0;
    for (int b = 0; b < 2; ++b) {
        ASSERT_EQ(got[b].size(), static_cast<std::size_t>(rounds));
        for (const auto& reading : got[b]) {
            ASSERT_EQ(reading.summary, expected[b].summary) << "book " << b;
            ids.insert(reading.ids.begin(), reading.ids.end());
            pages += reading.ids.size();
        }
    }
    // Every page of every reading got a number of its own.
    EXPECT_EQ(ids.size(), pages);
}
