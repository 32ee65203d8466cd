/*
 * Tests the folder-backed text resources and the two controllers against real files in a temporary
 * directory. Each test makes its own Folder, writes script files into it and reads them back
 * through Resources(). The controller tests call the init method once before the file exists, then
 * write the file and call it again on the same controller, so a failed read must leave the
 * controller usable.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <sys/stat.h>
#include <unistd.h>

#include "script/CharacterController.h"
#include "script/MetaController.h"
#include "script/ScriptError.h"

using namespace bivio;
namespace fs = std::filesystem;

namespace {

// A resource folder of its own for each test.
class Folder {
  public:
    // The test name and the process id together keep parallel test processes out of each other's
    // folders. Removing the folder first clears what an earlier process with the same id may have
    // left.
    Folder() {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        root = fs::temp_directory_path() /
               (std::string("bivio-holders-") + info->name() + "-" + std::to_string(getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "Book");
    }
    // remove_all deletes the symlink to /dev/zero itself and does not follow it.
    ~Folder() { fs::remove_all(root); }
    // Binary mode keeps line ends as given. The parent folder has to exist already, and the
    // constructor creates just Book.
    void Write(const std::string& relative, const std::string& text) {
        std::ofstream(root / relative, std::ios::binary) << text;
    }
    std::shared_ptr<ITextResources> Resources() {
        return std::make_shared<FolderTextResources>(root / "");
    }
    fs::path root;
};

}  // namespace

TEST(FolderTextResources, MapsPathsToTxtFilesInsideTheRootOnly) {
    Folder folder;
    folder.Write("Book/Meta.txt", "@titolo [T]\n");
    // This file exists, so the empty results below for "Book/../secret" and for the absolute path
    // come from the path being refused, not from a missing file.
    folder.Write("secret.txt", "no");
    auto res = folder.Resources();
    EXPECT_EQ(res->LoadText("Book/Meta"), "@titolo [T]\n");
    EXPECT_EQ(res->LoadText("Book/Personaggi"), std::nullopt);
    EXPECT_EQ(res->LoadText("Book/../secret"), std::nullopt);
    EXPECT_EQ(res->LoadText((folder.root / "secret").string()), std::nullopt);
    EXPECT_EQ(res->LoadText("Book"), std::nullopt);  // a folder is not a text

    // What is there but is no book file is refused by name, not taken for missing.
    fs::create_symlink("/dev/zero", folder.root / "Book/Fuori.txt");
    // Opening a pipe without a writer blocks, and /dev/zero has no end, so both have to be refused
    // before an ordinary read starts.
    ASSERT_EQ(mkfifo((folder.root / "Book/Pipe.txt").c_str(), 0600), 0);
    for (const char* path : {"Book/Fuori", "Book/Pipe"}) {
        SCOPED_TRACE(path);
        try {
            res->LoadText(path);
            ADD_FAILURE() << "read";
        } catch (const ScriptError& e) {
            // substr(5) drops "Book/", so "Book/Fuori" is expected as "Fuori.txt".
            EXPECT_EQ(e.File(), std::string(path).substr(5) + ".txt");
            EXPECT_EQ(e.LineNumber(), 0);
            EXPECT_FALSE(e.Message().empty());
        }
    }
}

TEST(MetaController, InitReadsBookMetaIntoItsRecord) {
    Folder folder;
    MetaController controller(folder.Resources());
    EXPECT_EQ(controller.MetaFilePath(), "Book/Meta");
    try {
        controller.Init();
        FAIL() << "no error";
    } catch (const ResourceError& e) {
        EXPECT_STREQ(e.what(), "Missing Resource Book/Meta");
    }

    // Set by hand so that the next Init has old values to clear: the file it reads has neither a
    // title nor @history.
    controller.Meta.Title = "old";
    controller.Meta.HasHistory = true;
    folder.Write("Book/Meta.txt", "@autore [A]\nriga strana\n");
    controller.Init();
    EXPECT_FALSE(controller.Meta.Title);  // every field is replaced
    EXPECT_FALSE(controller.Meta.HasHistory);
    EXPECT_EQ(controller.Meta.Author, "A");

    folder.Write("Book/Meta.txt", "@rank [x] 9999999999\n");
    EXPECT_THROW(controller.Init(), ScriptError);
}

TEST(CharacterController, HandsOutIndependentCopiesOfTheTemplates) {
    Folder folder;
    CharacterController controller(folder.Resources());
    EXPECT_EQ(controller.CharacterFilePath(), "Book/Personaggi");
    try {
        controller.InitCharacterDictionary(controller.CharacterFilePath());
        FAIL() << "no error";
    } catch (const ResourceError& e) {
        EXPECT_STREQ(e.what(), "Missing Resource Book/Personaggi");
    }

    folder.Write("Book/Personaggi.txt",
                 "@personaggio inizio eroe\n@bio nome Ada\n@caratteristica vita 10 rank\n"
                 "@personaggio fine eroe\n");
    controller.InitCharacterDictionary("Book/Personaggi");
    auto first = controller.GetCopyOfCharacter("eroe");
    auto second = controller.GetCopyOfCharacter("eroe");
    // The change from 10 to 1 must show neither in the second copy nor in the stored template.
    first->Set("vita", 1);
    EXPECT_EQ(second->Get("vita"), 10);
    EXPECT_EQ(controller.Characters().at("eroe")->Get("vita"), 10);
    EXPECT_EQ(first->CharacterBio, controller.Characters().at("eroe")->CharacterBio);
    try {
        // The lookup is case-sensitive: "eroe" is in the dictionary, "Eroe" is not.
        controller.GetCopyOfCharacter("Eroe");
        FAIL() << "no error";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "Character Eroe not found in dictionary");
    }
}
