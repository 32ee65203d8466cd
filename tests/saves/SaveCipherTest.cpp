/*
 * Holds SaveCipher to an independent reference, the openssl command, and then checks padding, size
 * limits and the exact refusal messages. The fixture writes the phrase to a temporary file, lets
 * the tool turn it into a key, and uses that key to encrypt and decrypt the same texts as the
 * class. The tests built on it need a shell that can find openssl; the others use only the save
 * code itself.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "model/SaveError.h"
#include "saves/Persistence.h"
#include "saves/SaveCipher.h"
#include "testing/TempDir.h"

using namespace bivio;

namespace {

constexpr const char* PHRASE = "bivio2026savegames1";

// Returns what the command prints on standard output. The exit status is dropped, so a failed
// command shows up only as missing or odd text, and callers have to check the result before
// relying on it.
std::string Shell(const std::string& command) {
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return "popen failed";
    std::string out;
    char buf[4096];
    while (std::size_t n = fread(buf, 1, sizeof buf, pipe)) out.append(buf, n);
    pclose(pipe);
    return out;
}

// The reference: the openssl tool's own MD5, Triple DES and Base64, without our code.
class OpenSslTool : public ::testing::Test {
  protected:
    void SetUp() override {
        std::ofstream(dir / "phrase", std::ios::binary) << PHRASE;
        // With -r the tool prints the digest first and the file name after it. MD5 gives 16 bytes,
        // hence 32 hex digits, which is just the key length of two-key Triple DES.
        keyHex = Shell("openssl dgst -md5 -r < " + (dir / "phrase").string()).substr(0, 32);
        ASSERT_EQ(keyHex.size(), 32u);
    }
    // The text goes through a file, so quotes, line breaks and non-ASCII bytes never meet the
    // shell.
    std::string Enc(const std::string& plain) {
        auto in = dir / "plain";
        std::ofstream(in, std::ios::binary) << plain;
        return Shell("openssl enc -des-ede-ecb -nosalt -a -A -K " + keyHex + " -in " + in.string());
    }
    std::string Dec(const std::string& encoded) {
        auto in = dir / "encoded";
        std::ofstream(in, std::ios::binary) << encoded << "\n";
        return Shell("openssl enc -d -des-ede-ecb -nosalt -a -A -K " + keyHex + " -in " +
                     in.string());
    }
    bivio::test::TempDir dir;
    std::string keyHex;
};

TEST_F(OpenSslTool, AgreesWithTheOpensslCommandBothWays) {
    SaveCipher cipher(PHRASE);
    const std::string texts[] = {
        "",
        "hello",
        "12345678",  // a whole block still gets a block of padding
        "<?xml version=\"1.0\" encoding=\"utf-16\"?>\n<A>città &amp; perché</A>",
        std::string(3000, 'z') + "\xf0\x9f\x8e\xb2",  // long: Base64 without line breaks
    };
    for (const std::string& plain : texts) {
        SCOPED_TRACE(plain.substr(0, 40));
        std::string reference = Enc(plain);
        // Even the empty text encrypts to one block, so an empty reference can only mean that the
        // command failed.
        ASSERT_FALSE(reference.empty());
        EXPECT_EQ(cipher.Decrypt(reference), plain);
        // ECB without salt has no random part: equal text and key give equal output, which is what
        // makes an exact comparison possible.
        EXPECT_EQ(cipher.Encrypt(plain), reference);
        EXPECT_EQ(Dec(cipher.Encrypt(plain)), plain);
        EXPECT_EQ(reference.find('\n'), std::string::npos);
    }
    EXPECT_EQ(cipher.Encrypt(""), "tHlPQLlMnSg=");
    // Correctly padded bytes that are no UTF-8 text are no save either.
    try {
        // The tool pads these bytes correctly, so decryption succeeds and the UTF-8 check is the
        // one that has to refuse them.
        cipher.Decrypt(Enc("\xff\xfe bad"));
        ADD_FAILURE();
    } catch (const SaveError& e) {
        EXPECT_STREQ(e.what(), "not a save: the decrypted bytes are not UTF-8 text");
    }
}

TEST(SaveCipher, EmptyTextIsOneBlockOfPaddingAndLineBreaksAreIgnored) {
    // No text plus 8 bytes of padding is one 8-byte block, and Base64 turns 8 bytes into 12
    // characters.
    EXPECT_EQ(Persistence::Encrypt("").size(), 12u);
    EXPECT_EQ(Persistence::Decrypt(Persistence::Encrypt("")), "");
    std::string encoded = Persistence::Encrypt(std::string(100, 'q'));
    encoded.insert(16, "\r\n");
    encoded += "\n";
    EXPECT_EQ(Persistence::Decrypt(encoded), std::string(100, 'q'));
}

TEST(SaveCipher, RefusesWhatIsNoSaveOfThisBuild) {
    SaveCipher cipher(PHRASE);
    // Three whole blocks of data without their padding block: the last byte is no padding.
    std::string unpadded = cipher.Encrypt("0123456789abcdefghijklmn").substr(0, 32);
    // The order of checks shows in the messages: Base64 form first, then whole 8-byte blocks, then
    // padding. "AAAA" is good Base64 but holds only 3 bytes. A wrong key is noticed through
    // padding that does not fit, so both causes share one message.
    struct Case {
        std::string input;
        std::string message;
    } cases[] = {
        {"", "not a save: 0 bytes is no whole number of cipher blocks"},
        {"abc", "not Base64: the length 3 is not a multiple of 4"},
        {"ab$d", "not Base64: unexpected character at position 2"},
        {"A=BC", "not Base64: unexpected character at position 1"},
        {"AAAA", "not a save: 3 bytes is no whole number of cipher blocks"},
        {unpadded, "not a save of this build: wrong key or bad padding"},
        {SaveCipher("another1phrase2here").Encrypt("some save text"),
         "not a save of this build: wrong key or bad padding"},
    };
    for (const Case& c : cases) {
        try {
            cipher.Decrypt(c.input);
            ADD_FAILURE() << "no error for " << c.input;
        } catch (const SaveError& e) {
            EXPECT_EQ(std::string(e.what()), c.message) << c.input;
        }
    }
}

TEST(SaveCipher, RefusesSavesBeyondTheLargestSize) {
    SaveCipher cipher(PHRASE);
    std::string tooBig(SaveCipher::MAX_PLAIN_BYTES + 1, 'a');
    const std::string message = "save too large: 67108865 bytes (the largest is 67108864)";
    try {
        cipher.Encrypt(tooBig);
        ADD_FAILURE();
    } catch (const SaveError& e) {
        EXPECT_EQ(std::string(e.what()), message);
    }
    // Base64 that would decode to far more is refused before any work.
    tooBig.append(SaveCipher::MAX_PLAIN_BYTES / 2, 'a');
    // Cut to a multiple of 4 so that the length is valid Base64: 100663297 characters become
    // 100663296, which would decode to 75497472 bytes, above the limit of 67108864.
    tooBig.resize(tooBig.size() / 4 * 4);
    EXPECT_THROW(cipher.Decrypt(tooBig), SaveError);
}

}  // namespace
