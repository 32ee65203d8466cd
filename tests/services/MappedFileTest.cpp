/*
 * Checks that a text file reads the same whether it is mapped or copied into a string, and that a
 * mapped file cut short under its reader ends the process with a message. The file tests write
 * into a temporary folder and read back through Resources. A separate test covers Boxed, an
 * optional value with deep copies.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "base/Boxed.h"
#include "services/Resources.h"
#include "testing/TempDir.h"

using namespace bivio;
namespace fs = std::filesystem;

namespace {

// Lines of text a little longer than the size from which a file is mapped.
std::string LargeText() {
    std::string text;
    // The size is tested before each append, so the text passes MAP_FROM by at most one line.
    for (int i = 0; text.size() <= Resources::MAP_FROM; ++i)
        text += "#" + std::to_string(i) + " città, perché no\n";
    return text;
}

void Write(const fs::path& file, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the bytes are written out before
    // a test reads them.
    std::ofstream(file, std::ios::binary) << text;
}

}  // namespace

TEST(MappedFile, ALargeFileIsMappedOnlyWhenAskedAndReadsTheSame) {
    using Status = TextFileRead::Status;
    test::TempDir dir;
    const std::string large = LargeText();
    Write(dir / "Grande.txt", large);
    Write(dir / "Piccolo.txt", "#1\nciao\n");

    TextFileRead mapped = Resources::ReadTextFile(dir / "Grande.txt", 1 << 20, dir.path, true);
    ASSERT_EQ(mapped.status, Status::OK);
    EXPECT_TRUE(mapped.mapped);
    EXPECT_TRUE(mapped.text.empty());
    EXPECT_EQ(mapped.Text(), large);

    TextFileRead read = Resources::ReadTextFile(dir / "Grande.txt", 1 << 20, dir.path);
    EXPECT_FALSE(read.mapped);
    EXPECT_EQ(read.Text(), large);

    TextFileRead small = Resources::ReadTextFile(dir / "Piccolo.txt", 1 << 20, dir.path, true);
    EXPECT_FALSE(small.mapped);
    EXPECT_EQ(small.Text(), "#1\nciao\n");

    // The refusals come first, as for a read.
    TextFileRead tooLarge =
        Resources::ReadTextFile(dir / "Grande.txt", large.size() - 1, dir.path, true);
    EXPECT_EQ(tooLarge.status, Status::TOO_LARGE);
    EXPECT_FALSE(tooLarge.mapped);
}

TEST(MappedFileDeathTest, AFileThatShrinksWhileMappedIsToldAndEndsTheCommand) {
    // In this style the child process runs the test again from its start, making its own folder
    // and file.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    test::TempDir dir;
    const fs::path file = dir / "Capitolo.txt";
    Write(file, LargeText());
    // Exit codes tell the outcomes apart: 3 means the file was not mapped, 4 that the read past
    // the new end went unnoticed. The volatile variable keeps that read from being optimised away.
    EXPECT_EXIT(
        {
            TextFileRead read = Resources::ReadTextFile(file, 1 << 20, dir.path, true);
            if (!read.mapped) std::exit(3);
            // An editor that rewrites the file in place, while the check reads it.
            fs::resize_file(file, 0);
            volatile char last = read.Text().back();
            (void)last;
            std::exit(4);
        },
        ::testing::ExitedWithCode(1),
        "Capitolo.txt changed while it was read; run the command again");
}

TEST(Boxed, ReadsAndAssignsAsAnOptionalAndCopiesDeeply) {
    Boxed<std::string> empty;
    EXPECT_FALSE(empty);
    EXPECT_EQ(empty, std::nullopt);

    Boxed<std::string> word = std::string("lanterna");
    Boxed<std::string> copy = word;
    // If the copy shared its string, word would change here too.
    copy->append("!");
    EXPECT_EQ(*word, "lanterna");
    EXPECT_EQ(*copy, "lanterna!");
    EXPECT_FALSE(word == copy);

    copy = word;
    EXPECT_EQ(word, copy);
    copy = std::nullopt;
    EXPECT_FALSE(copy.has_value());
    copy = std::optional<std::string>("torre");
    EXPECT_EQ(*copy, "torre");
    // The arguments go to the string's constructor, so (3, 'x') replaces "torre" with "xxx".
    copy.emplace(3, 'x');
    EXPECT_EQ(*copy, "xxx");
    Boxed<std::string> moved = std::move(copy);
    EXPECT_EQ(*moved, "xxx");
}
