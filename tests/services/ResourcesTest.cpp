/*
 * Checks the resource loader against real files laid out in temporary folders: how a path becomes
 * a file, which paths are refused, how text reads are bounded, and how pictures and sound clips
 * are loaded. Most tests build a small app tree and an author's tree, point a Resources at the
 * first and redirect "Book/" to the second with SetBookFolder. Where a warning matters, a
 * LogCapture is created just before the call, so that it holds that call's messages alone. The
 * last test pins the values describing the build.
 */
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <sys/stat.h>

#include <fstream>

#include "base/Log.h"
#include "services/AppInfo.h"
#include "services/Audio.h"
#include "services/Resources.h"
#include "testing/TempDir.h"

using namespace bivio;
namespace fs = std::filesystem;

namespace {

void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    // The temporary stream closes at the end of this statement, so the text is on disk on return.
    // An existing file is truncated, and binary mode keeps the bytes as given.
    std::ofstream(file, std::ios::binary) << text;
}

// A w×h picture whose first pixel is `r`.
void WritePng(const fs::path& file, int w, int h, unsigned char r) {
    fs::create_directories(file.parent_path());
    // Every byte starts at 255, opaque white; only the first pixel's red is then changed, so w and
    // h must be at least 1.
    std::vector<unsigned char> px(static_cast<std::size_t>(w) * h * 4, 255);
    px[0] = r;
    ASSERT_NE(stbi_write_png(file.c_str(), w, h, 4, px.data(), w * 4), 0);
}

struct Folders {
    // Must stay first: members are initialized in order of declaration, and both paths below are
    // built from it.
    test::TempDir dir;
    fs::path app = dir / "app";
    fs::path book = dir / "author";
    Folders() {
        // The literal is split because a hex escape takes every hex digit that follows: joined,
        // \xBF would swallow the "b" of "bundled".
        Write(app / "Book/Capitolo.txt",
              "\xEF\xBB\xBF"
              "bundled chapter");
        Write(app / "_Common/Note.txt", "common");
        Write(book / "Capitolo.txt", "author chapter");
        Write(book / "AppInfo.json", R"({"AppleId": "https://apps.example/1"})");
        Write(book / "Broken.json", "{not json");
        // Beside both folders, inside neither: the target for paths and links that try to climb
        // out.
        Write(dir / "secret.txt", "outside");
    }
};

}  // namespace

TEST(Resources, PathsWithoutExtensionAndTheAuthorsBookFolder) {
    Folders f;
    Resources r(f.app);
    EXPECT_EQ(r.TryLoadText("Book/Capitolo"), "bundled chapter");  // byte-order mark dropped
    // From here "Book/Capitolo" is looked up as Capitolo.txt directly in the author's folder,
    // without the "Book" part.
    r.SetBookFolder(f.book);
    EXPECT_EQ(r.TryLoadText("Book/Capitolo"), "author chapter");
    EXPECT_EQ(r.TryLoadText("_Common/Note"), "common");  // still from the app's own folder
    EXPECT_FALSE(r.TryLoadText("Book/Meta"));
    try {
        // Where TryLoadText gives an empty result, LoadText throws; FAIL() is reached only if it
        // does not.
        r.LoadText("Book/Meta");
        FAIL();
    } catch (const ResourceError& e) {
        EXPECT_STREQ(e.what(), "Missing Resource Book/Meta");
    }
    auto info = r.TryLoadSettings("Book/AppInfo");
    ASSERT_TRUE(info);
    EXPECT_EQ((*info)["AppleId"], "https://apps.example/1");
    LogCapture capture;
    EXPECT_FALSE(r.TryLoadSettings("Book/Broken"));
    EXPECT_EQ(capture.Texts(LogLevel::Warning),
              std::vector<std::string>{"Settings \"Book/Broken\" are not valid JSON"});
}

TEST(Resources, PathsAreConfinedToTheirFolder) {
    Folders f;
    Resources r(f.app);
    r.SetBookFolder(f.book);
    const char* refused[] = {
        "../secret",       "Book/../../secret", "/etc/passwd", "Book//Capitolo",
        "./Book/Capitolo", "Book\\Capitolo",    "C:/x",        ""};
    for (const char* p : refused) {
        EXPECT_FALSE(Resources::IsSafePath(p)) << p;
        LogCapture capture;
        EXPECT_FALSE(r.TryLoadText(p)) << p;
    }
    // A trailing slash is accepted, unlike the empty segment in the middle of "Book//Capitolo".
    EXPECT_TRUE(Resources::IsSafePath("Book/Pix/"));
    EXPECT_TRUE(Resources::IsSafePath("_Common/UI/Footer/placeholder-avatar"));

    // A link inside the folder that leads out of it is refused too.
    fs::create_symlink(f.dir / "secret.txt", f.book / "Link.txt");
    // The path text has no forbidden segment, so the refusal has to come from where the link
    // leads.
    LogCapture capture;
    EXPECT_FALSE(r.TryLoadText("Book/Link"));
    EXPECT_EQ(capture.Texts(LogLevel::Warning),
              std::vector<std::string>{"Refused resource path \"Book/Link\""});
}

TEST(Resources, ReadTextFileReadsOnlyRegularFilesWithinTheSizeAndTheFolder) {
    using Status = TextFileRead::Status;
    test::TempDir dir;
    const fs::path book = dir / "book";
    Write(book / "Capitolo.txt", "#1\nciao\n");
    Write(book / "Sotto/Vero.txt", "dentro");
    Write(dir / "fuori.txt", "fuori");
    fs::create_directories(book / "Cartella.txt");
    // Opening a pipe for reading normally blocks until a writer appears, so a plain open would
    // hang the test here.
    ASSERT_EQ(mkfifo((book / "Pipe.txt").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", book / "Zero.txt");
    fs::create_symlink(dir / "fuori.txt", book / "Fuori.txt");
    fs::create_symlink(book / "Sotto/Vero.txt", book / "Dentro.txt");
    // The target does not exist, so the link counts as missing, not as outside.
    fs::create_symlink(book / "niente.txt", book / "Rotto.txt");
    struct Case {
        const char* name;
        // Empty means no confinement. Zero.txt shows the order of the checks: with a root it is
        // OUTSIDE, without one NOT_A_FILE.
        fs::path root;
        Status status;
        std::string text;
    } cases[] = {
        {"Capitolo.txt", book, Status::OK, "#1\nciao\n"},
        {"Dentro.txt", book, Status::OK, "dentro"},  // a link that stays inside
        {"Manca.txt", book, Status::MISSING, ""},
        {"Rotto.txt", book, Status::MISSING, ""},
        {"Cartella.txt", book, Status::NOT_A_FILE, ""},
        {"Pipe.txt", book, Status::NOT_A_FILE, ""},  // refused at once, no writer waited for
        {"Zero.txt", {}, Status::NOT_A_FILE, ""},    // a device: never read without end
        {"Zero.txt", book, Status::OUTSIDE, ""},
        {"Fuori.txt", book, Status::OUTSIDE, ""},
        {"Fuori.txt", {}, Status::OK, "fuori"},  // without a folder to keep to
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " in '" + c.root.string() + "'");
        TextFileRead read = Resources::ReadTextFile(book / c.name, 1000, c.root);
        EXPECT_EQ(read.status, c.status);
        EXPECT_EQ(read.text, c.text);
        // The path is reported as asked for, even when a link was followed.
        EXPECT_EQ(read.file, book / c.name);
    }

    // The size is checked before reading: a file of 1 GiB (sparse, so the disk holds none of
    // it) is refused with its size, not read and then refused.
    const fs::path large = book / "Grande.txt";
    Write(large, "");
    fs::resize_file(large, std::uintmax_t{1} << 30);
    TextFileRead read = Resources::ReadTextFile(large, 16u << 20, book);
    EXPECT_EQ(read.status, Status::TOO_LARGE);
    EXPECT_EQ(read.size, std::uintmax_t{1} << 30);
    EXPECT_EQ(read.limit, 16u << 20);
    EXPECT_TRUE(read.text.empty());
    // Up to the size asked for, and not a byte more.
    Write(large, std::string(1000, 'x'));
    // Write has cut the sparse file down to 1000 bytes; the limit is inclusive, so 1000 passes and
    // 999 does not.
    EXPECT_EQ(Resources::ReadTextFile(large, 1000).status, Status::OK);
    EXPECT_EQ(Resources::ReadTextFile(large, 999).status, Status::TOO_LARGE);

    // Through a resource path, what is no regular file is found, then refused by name.
    Resources r(dir / "app");
    r.SetBookFolder(book);
    EXPECT_EQ(r.ReadText("Book/Pipe", 1000).status, Status::NOT_A_FILE);
    EXPECT_EQ(r.ReadText("Book/Cartella", 1000).status, Status::NOT_A_FILE);
    EXPECT_EQ(r.ReadText("Book/Capitolo", 1000).text, "#1\nciao\n");
    // The chapter is 8 bytes long, over the limit of 5.
    EXPECT_EQ(r.ReadText("Book/Capitolo", 5).status, Status::TOO_LARGE);
    EXPECT_EQ(r.ReadText("Book/Manca", 1000).status, Status::MISSING);
    EXPECT_FALSE(r.TryLoadText("Book/Pipe"));
}

TEST(Resources, PicturesAndFoldersOfPictures) {
    Folders f;
    Resources r(f.app);
    WritePng(f.app / "Book/Pix/b.png", 3, 2, 10);
    WritePng(f.app / "Book/Pix/A.png", 4, 5, 20);
    Write(f.app / "Book/Pix/notes.txt", "not a picture");
    Write(f.app / "Book/Pix/broken.png", "not a png");
    WritePng(f.app / "Book/Pix/deeper/c.png", 1, 1, 30);

    auto p = r.TryLoadPicture("Book/Pix/b");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->name, "b");
    EXPECT_EQ(p->texture->width, 3);
    EXPECT_EQ(p->texture->height, 2);
    EXPECT_EQ(p->texture->pixels.size(), 3u * 2 * 4);
    // Rows run from the top: flipped, the 10 would sit at byte 12, after one row of 3 × 4 bytes,
    // and this would be 255.
    EXPECT_EQ(p->texture->pixels[0], 10);
    EXPECT_EQ(p->NativeSize(), (Vec2{3, 2}));
    EXPECT_FALSE(r.TryLoadPicture("Book/Pix/none"));

    LogCapture capture;
    auto all = r.LoadPictures("Book/Pix");
    // Of five files two are left: the text file is skipped silently, the broken picture with a
    // warning, and the subfolder is not entered.
    ASSERT_EQ(all.size(), 2u);
    // Sorted by name, though b.png was written first.
    EXPECT_EQ(all[0]->name, "A");
    EXPECT_EQ(all[1]->name, "b");
    EXPECT_EQ(capture.Texts(LogLevel::Warning),
              std::vector<std::string>{"Picture \"broken.png\" does not decode"});
    EXPECT_TRUE(r.LoadPictures("Book/Nothing").empty());
}

TEST(Resources, SoundClipsByName) {
    Folders f;
    Resources r(BIVIO_RESOURCES_DIR);
    for (const char* name : {"click", "checkpoint", "footer", "badge"}) {
        auto clip = r.TryLoadClip(std::string("_Common/Audio/") + name);
        ASSERT_TRUE(clip) << name;
        EXPECT_EQ(clip->name, name);
    }
    auto music = r.TryLoadClip("Book/Audio/music");  // the bundled book's loop, in Ogg Vorbis
    ASSERT_TRUE(music);
    EXPECT_EQ(music->name, "music");
    EXPECT_FALSE(r.TryLoadClip("Book/Audio/nothing"));
}

TEST(AppInfo, ComesFromTheBuild) {
    // Version and id need only be non-empty, while the name and platform are fixed, so this test
    // passes only on a Linux build.
    EXPECT_FALSE(AppInfo::Version().empty());
    EXPECT_EQ(AppInfo::ProductName(), "bivio");
    EXPECT_FALSE(AppInfo::ApplicationId().empty());
    EXPECT_EQ(AppInfo::PlatformName(), "Linux");
    EXPECT_FALSE(AppInfo::IsMobile());
}
