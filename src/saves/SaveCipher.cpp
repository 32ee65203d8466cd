/*
 * Turns the text of a save into Base64 of its Triple DES cipher text and back, with OpenSSL's
 * functions reached through Crypto(). Encrypting pads, encrypts and then encodes; decrypting
 * decodes strictly, undoes the cipher with its padding and last checks for UTF-8, so a later stage
 * can refuse what an earlier one let through. The constructor derives the key and fetches the
 * cipher once, and the const methods share both while making a fresh context per call. Bad input
 * and library failures leave as SaveError.
 */
#include "saves/SaveCipher.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>

#include "model/SaveError.h"
#include "saves/CryptoModule.h"

namespace bivio {
namespace {

// Takes the first queued OpenSSL error and empties the queue, so that a later failure does not
// report a leftover of this one. With nothing queued the message is `what` alone.
std::string OpenSslFailure(const char* what) {
    unsigned long code = Crypto().ERR_get_error();
    Crypto().ERR_clear_error();
    if (!code) return what;
    char text[256];
    Crypto().ERR_error_string_n(code, text, sizeof text);
    return std::string(what) + " (" + text + ")";
}

using Context = std::unique_ptr<EVP_CIPHER_CTX, decltype(&::EVP_CIPHER_CTX_free)>;

void CheckSize(std::size_t size) {
    if (size > Limits::MAX_SAVE_BYTES)
        throw SaveError("save too large: " + std::to_string(size) + " bytes (the largest is " +
                        std::to_string(Limits::MAX_SAVE_BYTES) + ")");
}

// Which bytes are Base64 letters, which are white space to skip.
enum : unsigned char { OTHER, LETTER, SPACE };
// Bytes not set here stay OTHER, the zero value. "=" is one of them, so DecodeBase64 has to count
// the padding before it checks for letters.
constexpr std::array<unsigned char, 256> BASE64_CLASS = [] {
    std::array<unsigned char, 256> t{};
    for (const char* p = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"; *p;
         ++p)
        t[static_cast<unsigned char>(*p)] = LETTER;
    for (char c : {' ', '\t', '\r', '\n'}) t[static_cast<unsigned char>(c)] = SPACE;
    return t;
}();

// The cast is needed because char may be signed: a byte above 0x7F would otherwise give a negative
// index.
unsigned char ClassOf(char c) {
    return BASE64_CLASS[static_cast<unsigned char>(c)];
}

// Standard Base64 only: the alphabet with "+" and "/", "=" padding to a whole group.
std::string DecodeBase64(std::string_view encoded) {
    std::size_t spaces = 0;
    for (char c : encoded) spaces += ClassOf(c) == SPACE;
    const std::size_t size = encoded.size() - spaces;
    // Judged before the copy and the output buffer are allocated.
    if (size / 4 * 3 > Limits::MAX_SAVE_BYTES + 8) CheckSize(size / 4 * 3);
    std::string cleaned;
    if (spaces) {
        cleaned.reserve(size);
        for (char c : encoded)
            if (ClassOf(c) != SPACE) cleaned.push_back(c);
    }
    std::string_view clean = spaces ? std::string_view(cleaned) : encoded;
    // Empty text passes, 0 being a multiple of 4; DecryptBytes then refuses the empty result.
    if (clean.size() % 4 != 0)
        throw SaveError("not Base64: the length " + std::to_string(clean.size()) +
                        " is not a multiple of 4");
    // Two signs at most count as padding. Any other "=" is met by the loop below and refused as no
    // letter: in "A===" the one at position 1, in "AB=C" the one at position 2. Positions count
    // without the white space.
    std::size_t padding = 0;
    if (!clean.empty() && clean.back() == '=') ++padding;
    if (clean.size() > 1 && clean[clean.size() - 2] == '=') ++padding;
    for (std::size_t i = 0; i < clean.size() - padding; ++i)
        if (ClassOf(clean[i]) != LETTER)
            throw SaveError("not Base64: unexpected character at position " + std::to_string(i));
    std::string bytes(clean.size() / 4 * 3, '\0');
    int n = Crypto().EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                                     reinterpret_cast<const unsigned char*>(clean.data()),
                                     static_cast<int>(clean.size()));
    if (n < 0) throw SaveError(OpenSslFailure("not Base64"));
    // EVP_DecodeBlock counts three bytes for every group, padded or not, so the padding comes off
    // here: "QQ==" gives n = 3, less 2 leaves the single byte "A".
    bytes.resize(static_cast<std::size_t>(n) - padding);
    return bytes;
}

std::string EncodeBase64(std::string_view bytes) {
    // Every started group of three bytes takes four letters: 3 bytes give 4, 4 bytes give 8.
    // EVP_EncodeBlock also writes a null after them, which falls on the string's own terminator; a
    // plain buffer would need one byte more.
    std::string text((bytes.size() + 2) / 3 * 4, '\0');
    int n = Crypto().EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                                     reinterpret_cast<const unsigned char*>(bytes.data()),
                                     static_cast<int>(bytes.size()));
    if (n < 0) throw SaveError(OpenSslFailure("Base64 encoding failed"));
    text.resize(static_cast<std::size_t>(n));
    return text;
}

// Well-formed UTF-8: no overlong forms, no surrogates, nothing beyond U+10FFFF.
bool IsUtf8(std::string_view s) {
    auto* p = reinterpret_cast<const unsigned char*>(s.data());
    std::size_t n = s.size(), i = 0;
    while (i < n) {
        // Most of a save is ASCII: skip it eight bytes at a time.
        while (i + 8 <= n) {
            std::uint64_t word;
            // Copied because p + i need not be aligned for a 64-bit read.
            std::memcpy(&word, p + i, 8);
            // The mask holds the top bit of each byte, which is clear in ASCII alone, so byte
            // order does not matter.
            if (word & 0x8080808080808080ull) break;
            i += 8;
        }
        if (i >= n) break;
        unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t len;
        // The range of the second byte, narrowed below for four lead bytes: E0 and F0 would
        // otherwise allow overlong forms, ED surrogates (ED A0 80 is U+D800) and F4 values past
        // U+10FFFF.
        unsigned char lo = 0x80, hi = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) {
            len = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            len = 3;
            if (c == 0xE0) lo = 0xA0;
            if (c == 0xED) hi = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            len = 4;
            if (c == 0xF0) lo = 0x90;
            if (c == 0xF4) hi = 0x8F;
        } else {
            return false;
        }
        // Must come before the reads of the following bytes, which a cut-off sequence does not
        // have.
        if (i + len > n) return false;
        if (p[i + 1] < lo || p[i + 1] > hi) return false;
        for (std::size_t k = 2; k < len; ++k)
            if (p[i + k] < 0x80 || p[i + k] > 0xBF) return false;
        i += len;
    }
    return true;
}

}  // namespace

SaveCipher::SaveCipher(std::string_view passPhrase) {
    unsigned int size = 0;
    EVP_MD* md5 = Crypto().EVP_MD_fetch(nullptr, "MD5", nullptr);
    bool ok = md5 && Crypto().EVP_Digest(passPhrase.data(), passPhrase.size(), key.data(), &size,
                                         md5, nullptr) == 1;
    Crypto().EVP_MD_free(md5);
    if (!ok || size != key.size()) throw SaveError(OpenSslFailure("MD5 is not available"));
    // Fetched last: the destructor does not run when a constructor throws, so nothing fetched may
    // be left over at that point.
    cipher = Crypto().EVP_CIPHER_fetch(nullptr, "DES-EDE-ECB", nullptr);
    if (!cipher) throw SaveError(OpenSslFailure("Triple DES is not available"));
}

SaveCipher::~SaveCipher() {
    Crypto().EVP_CIPHER_free(cipher);
}

// The result is longer than `plain` by 1 to 8 bytes: 5 bytes give 8, 8 give 16 and empty text
// gives one block of padding.
std::string SaveCipher::EncryptBytes(std::string_view plain) const {
    CheckSize(plain.size());
    Context ctx(Crypto().EVP_CIPHER_CTX_new(), Crypto().EVP_CIPHER_CTX_free);
    if (!ctx ||
        Crypto().EVP_EncryptInit_ex2(ctx.get(), cipher, key.data(), nullptr, nullptr) != 1 ||
        Crypto().EVP_CIPHER_CTX_set_padding(ctx.get(), 1) != 1)
        throw SaveError(OpenSslFailure("cannot start the cipher"));
    // PKCS#7 adds 1 to 8 bytes.
    std::string out(plain.size() + 8, '\0');
    auto* dst = reinterpret_cast<unsigned char*>(out.data());
    int written = 0, last = 0;
    if (Crypto().EVP_EncryptUpdate(ctx.get(), dst, &written,
                                   reinterpret_cast<const unsigned char*>(plain.data()),
                                   static_cast<int>(plain.size())) != 1 ||
        Crypto().EVP_EncryptFinal_ex(ctx.get(), dst + written, &last) != 1)
        throw SaveError(OpenSslFailure("encryption failed"));
    out.resize(static_cast<std::size_t>(written + last));
    return out;
}

std::string SaveCipher::EncryptBlocks(std::string_view blocks) const {
    if (blocks.size() % 8 != 0) throw SaveError("encryption failed: not whole blocks");
    Context ctx(Crypto().EVP_CIPHER_CTX_new(), Crypto().EVP_CIPHER_CTX_free);
    if (!ctx ||
        Crypto().EVP_EncryptInit_ex2(ctx.get(), cipher, key.data(), nullptr, nullptr) != 1 ||
        Crypto().EVP_CIPHER_CTX_set_padding(ctx.get(), 0) != 1)
        throw SaveError(OpenSslFailure("cannot start the cipher"));
    std::string out(blocks.size(), '\0');
    int written = 0;
    // No final call is needed: with padding off and whole blocks, the update leaves nothing held
    // back, which the size test confirms.
    if (Crypto().EVP_EncryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(out.data()),
                                   &written, reinterpret_cast<const unsigned char*>(blocks.data()),
                                   static_cast<int>(blocks.size())) != 1 ||
        static_cast<std::size_t>(written) != blocks.size())
        throw SaveError(OpenSslFailure("encryption failed"));
    return out;
}

std::string SaveCipher::Base64(std::string_view bytes) {
    return EncodeBase64(bytes);
}

std::string SaveCipher::DecryptBytes(std::string_view bytes) const {
    // The plain text is at least the cipher text less 8 bytes, so 24 bytes are judged as 16. The
    // condition keeps the unsigned subtraction from wrapping.
    CheckSize(bytes.size() > 8 ? bytes.size() - 8 : 0);
    if (bytes.empty() || bytes.size() % 8 != 0)
        throw SaveError("not a save: " + std::to_string(bytes.size()) +
                        " bytes is no whole number of cipher blocks");
    Context ctx(Crypto().EVP_CIPHER_CTX_new(), Crypto().EVP_CIPHER_CTX_free);
    if (!ctx ||
        Crypto().EVP_DecryptInit_ex2(ctx.get(), cipher, key.data(), nullptr, nullptr) != 1 ||
        Crypto().EVP_CIPHER_CTX_set_padding(ctx.get(), 1) != 1)
        throw SaveError(OpenSslFailure("cannot start the cipher"));
    std::string out(bytes.size() + 8, '\0');
    auto* dst = reinterpret_cast<unsigned char*>(out.data());
    int written = 0, last = 0;
    if (Crypto().EVP_DecryptUpdate(ctx.get(), dst, &written,
                                   reinterpret_cast<const unsigned char*>(bytes.data()),
                                   static_cast<int>(bytes.size())) != 1)
        throw SaveError(OpenSslFailure("decryption failed"));
    // The update holds back the last block, and this call checks and strips its padding. The queue
    // is cleared since the message does not use it.
    if (Crypto().EVP_DecryptFinal_ex(ctx.get(), dst + written, &last) != 1) {
        Crypto().ERR_clear_error();
        throw SaveError("not a save of this build: wrong key or bad padding");
    }
    out.resize(static_cast<std::size_t>(written + last));
    return out;
}

// `plain` must be UTF-8, as Decrypt refuses anything else.
std::string SaveCipher::Encrypt(std::string_view plain) const {
    return EncodeBase64(EncryptBytes(plain));
}

std::string SaveCipher::Decrypt(std::string_view encoded) const {
    std::string plain = DecryptBytes(DecodeBase64(encoded));
    // A wrong key can by chance leave well-formed padding; this check catches such bytes when they
    // are not UTF-8.
    if (!IsUtf8(plain)) throw SaveError("not a save: the decrypted bytes are not UTF-8 text");
    return plain;
}

}  // namespace bivio
