// Pictures from the resource folders: confined to their folder like every resource, and
// refused from their header when they would be too large to decode.
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <fstream>

#include "base/Log.h"
#include "services/Resources.h"
#include "testing/TempDir.h"

using namespace bivio;
namespace fs = std::filesystem;

namespace {

void WritePng(const fs::path& file, int w, int h) {
    fs::create_directories(file.parent_path());
    std::vector<unsigned char> px(static_cast<std::size_t>(w) * h * 4, 200);
    ASSERT_NE(stbi_write_png(file.c_str(), w, h, 4, px.data(), w * 4), 0);
}

// A small PNG file whose header claims a grey picture of `w` x `h` pixels (the IHDR chunk
// follows the signature and the chunk's length and type: width and height big-endian, then
// bit depth and colour type).
void WritePngClaiming(const fs::path& file, std::uint32_t w, std::uint32_t h) {
    WritePng(file, 1, 1);
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(16);
    for (std::uint32_t v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8) f.put(char((v >> shift) & 255));
    f.put(8);
    f.put(0);
}

struct Book {
    test::TempDir dir;
    fs::path app = dir / "app";
    fs::path book = dir / "author";
    fs::path outside = dir / "outside";
    Resources resources{app};
    Book() {
        fs::create_directories(app);
        fs::create_directories(book);
        resources.SetBookFolder(book);
    }
};

std::vector<std::string> Names(const std::vector<PictureRef>& pictures) {
    std::vector<std::string> out;
    for (auto& p : pictures) out.push_back(p->name);
    return out;
}

}  // namespace

TEST(PictureResources, LinksOutOfTheBookFolderAreRefusedWithAWarning) {
    Book b;
    WritePng(b.book / "Pix/faro.png", 2, 2);
    WritePng(b.outside / "secret.png", 2, 2);
    WritePng(b.book / "Other/inside.png", 2, 2);
    fs::create_symlink(b.outside / "secret.png", b.book / "Pix/secret.png");
    // A link that stays inside the book is an ordinary picture.
    fs::create_symlink(b.book / "Other/inside.png", b.book / "Pix/inside.png");
    {
        LogCapture capture;
        EXPECT_EQ(Names(b.resources.LoadPictures("Book/Pix")),
                  (std::vector<std::string>{"faro", "inside"}));
        EXPECT_EQ(capture.Texts(LogLevel::Warning),
                  std::vector<std::string>{"Refused resource path \"Book/Pix/secret.png\""});
    }

    // The whole folder a link out of the book.
    fs::remove_all(b.book / "Pix");
    fs::create_directory_symlink(b.outside, b.book / "Pix");
    LogCapture capture;
    EXPECT_TRUE(b.resources.LoadPictures("Book/Pix/").empty());
    EXPECT_EQ(capture.Texts(LogLevel::Warning),
              std::vector<std::string>{"Refused resource path \"Book/Pix\""});
}

TEST(PictureResources, AMissingFolderIsEmptyWithoutAWord) {
    Book b;
    LogCapture capture;
    EXPECT_TRUE(b.resources.LoadPictures("Book/Pix").empty());
    EXPECT_TRUE(capture.Texts(LogLevel::Warning).empty());
}

TEST(PictureResources, TheLimitsOfAPictureSize) {
    struct Case {
        int w, h;
        bool accepted;
    };
    const Case cases[] = {
        {1, 1, true},          {8192, 2048, true}, {2048, 8192, true},  {4096, 4096, true},
        {8193, 1, false},      {1, 8193, false},   {4097, 4096, false}, {8192, 8192, false},
        {20000, 20000, false}, {0, 10, false},     {10, -1, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PictureWithinLimits(c.w, c.h), c.accepted) << c.w << " x " << c.h;
}

TEST(PictureResources, APictureTooLargeIsRefusedFromItsHeaderNamingTheFile) {
    Book b;
    WritePng(b.book / "Pix/wide.png", MAX_PICTURE_SIDE + 1, 1);
    WritePngClaiming(b.book / "Pix/huge.png", 20000, 20000);
    WritePng(b.book / "Pix/small.png", 3, 2);
    {
        LogCapture capture;
        EXPECT_FALSE(b.resources.TryLoadPicture("Book/Pix/wide"));
        EXPECT_FALSE(b.resources.TryLoadTexture("Book/Pix/huge"));
        EXPECT_EQ(capture.Texts(LogLevel::Warning),
                  (std::vector<std::string>{
                      "Picture \"Book/Pix/wide\" is 8193 x 1 pixels, above the largest accepted "
                      "(8192 pixels a side, 64 MiB decoded): not loaded",
                      "Picture \"Book/Pix/huge\" is 20000 x 20000 pixels, above the largest "
                      "accepted (8192 pixels a side, 64 MiB decoded): not loaded"}));
    }
    EXPECT_FALSE(Resources::DecodeTexture(b.book / "Pix/huge.png", "huge"));

    // In a folder the others still load.
    LogCapture capture;
    EXPECT_EQ(Names(b.resources.LoadPictures("Book/Pix")), std::vector<std::string>{"small"});
    EXPECT_EQ(capture.Texts(LogLevel::Warning).size(), 2u);
}

TEST(PictureResources, APictureIsDecodedOnceAndReadAgainWhenItsFileChanges) {
    Book b;
    WritePng(b.book / "UI/avatar.png", 4, 4);
    auto first = b.resources.TryLoadTexture("Book/UI/avatar");
    ASSERT_TRUE(first);
    EXPECT_EQ(b.resources.TryLoadTexture("Book/UI/avatar"), first);
    EXPECT_EQ(b.resources.TryLoadPicture("Book/UI/avatar")->texture, first);

    // Replaced on disk: the new picture, not the kept one.
    fs::remove(b.book / "UI/avatar.png");
    WritePng(b.book / "UI/avatar.png", 3, 2);
    auto second = b.resources.TryLoadTexture("Book/UI/avatar");
    ASSERT_TRUE(second);
    EXPECT_EQ(second->width, 3);

    // A picture that was missing is found once it is there; one removed is gone.
    EXPECT_FALSE(b.resources.TryLoadTexture("Book/UI/icon"));
    WritePng(b.book / "UI/icon.png", 2, 2);
    EXPECT_TRUE(b.resources.TryLoadTexture("Book/UI/icon"));
    fs::remove(b.book / "UI/icon.png");
    EXPECT_FALSE(b.resources.TryLoadTexture("Book/UI/icon"));

    // Another book folder has its own pictures under the same path.
    Book other;
    WritePng(other.book / "UI/avatar.png", 5, 5);
    b.resources.SetBookFolder(other.book);
    EXPECT_EQ(b.resources.TryLoadTexture("Book/UI/avatar")->width, 5);
}

TEST(PictureResources, TheKeptPicturesStayWithinTheirBound) {
    Book b;
    for (int i = 0; i < 4; ++i) WritePng(b.book / ("Pix/p" + std::to_string(i) + ".png"), 8, 8);
    const std::size_t one = 8 * 8 * 4;
    b.resources.Pictures().SetMaxBytes(2 * one);
    std::vector<std::shared_ptr<const Texture>> loaded;
    for (int i = 0; i < 4; ++i)
        loaded.push_back(b.resources.TryLoadTexture("Book/Pix/p" + std::to_string(i)));
    EXPECT_EQ(b.resources.Pictures().Bytes(), 2 * one);
    // The two most recent are kept, the older ones decoded again.
    EXPECT_EQ(b.resources.TryLoadTexture("Book/Pix/p3"), loaded[3]);
    EXPECT_EQ(b.resources.TryLoadTexture("Book/Pix/p2"), loaded[2]);
    EXPECT_NE(b.resources.TryLoadTexture("Book/Pix/p0"), loaded[0]);
    EXPECT_LE(b.resources.Pictures().Bytes(), 2 * one);

    // A picture larger than the whole bound is given but not kept.
    b.resources.Pictures().SetMaxBytes(one - 1);
    EXPECT_EQ(b.resources.Pictures().Bytes(), 0u);
    auto big = b.resources.TryLoadTexture("Book/Pix/p1");
    ASSERT_TRUE(big);
    EXPECT_EQ(b.resources.Pictures().Bytes(), 0u);
}

TEST(PictureResources, APictureThatDoesNotDecodeIsToldOnce) {
    Book b;
    fs::create_directories(b.book / "Pix");
    std::ofstream(b.book / "Pix/broken.png") << "not a picture";
    LogCapture capture;
    EXPECT_FALSE(b.resources.TryLoadPicture("Book/Pix/broken"));
    EXPECT_FALSE(b.resources.TryLoadPicture("Book/Pix/broken"));
    EXPECT_EQ(capture.Texts(LogLevel::Warning),
              std::vector<std::string>{"Picture \"Book/Pix/broken\" does not decode"});
}
