// The browser build's libraries, each touched once the way the player uses it, run under node
// by `scripts/web-deps --check`. One line per library: "OK name: detail" or "FAIL name: why".
// Not part of the player: it proves that the prefix links and runs.
#include <SDL.h>
#include <SDL_mixer.h>
#include <btBulletDynamicsCommon.h>
#include <ft2build.h>
#include <CLI/CLI.hpp>
#include FT_FREETYPE_H
#include <backends/imgui_impl_sdl.h>
#include <backends/imgui_impl_sdlrenderer.h>
#include <fmt/format.h>
#include <imgui.h>
#include <imgui_freetype.h>
#include <nettle/base64.h>
#include <nettle/des.h>
#include <nettle/md5.h>
#include <openssl/evp.h>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>
#include <sqlite3.h>
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#include <utf8proc.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

// Must come before the include. With 8 the generic pcre2_ names mean the 8-bit library, which
// takes the UTF-8 bytes of a std::string.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

namespace {

int failures = 0;

// Runs one library's check: it returns the detail to print, or throws what went wrong.
void Check(const char* name, const std::function<std::string()>& body) {
    // The body runs while printf's arguments are evaluated, so if it throws, no part of an OK line
    // has been written.
    try {
        std::printf("OK %s: %s\n", name, body().c_str());
    } catch (const std::exception& e) {
        ++failures;
        std::printf("FAIL %s: %s\n", name, e.what());
    }
    // Flushed after each check, so the lines already printed still appear if a later library
    // aborts the process.
    std::fflush(stdout);
}

// Reports a failure by throwing, which leaves the check at once and ends in Check's handler.
void Expect(bool ok, const std::string& what) {
    if (!ok) throw std::runtime_error(what);
}

std::string Pcre2() {
    // Group 1 is a capitalised word at the end of the subject. Ü takes two bytes: PCRE2_UTF makes
    // it one character and PCRE2_UCP makes \b and \w treat it as a letter.
    const char* pattern = R"(\b(\p{Lu}\w*)$)";
    int error = 0;
    PCRE2_SIZE offset = 0;
    pcre2_code* re = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern), PCRE2_ZERO_TERMINATED,
                                   PCRE2_UTF | PCRE2_UCP, &error, &offset, nullptr);
    Expect(re, "pcre2_compile failed: " + std::to_string(error));
    // As the player asks for it first: without a JIT the call says so, and matching goes on.
    int jit = pcre2_jit_compile(re, PCRE2_JIT_COMPLETE);
    std::string subject = "la strada per Ürbino";
    pcre2_match_data* md = pcre2_match_data_create_from_pattern(re, nullptr);
    int rc = pcre2_match(re, reinterpret_cast<PCRE2_SPTR>(subject.data()), subject.size(), 0, 0, md,
                         nullptr);
    PCRE2_SIZE* ov = pcre2_get_ovector_pointer(md);
    // Byte offsets come in pairs, the whole match first, so group 1 lies at ov[2] and ov[3]: here
    // 14 and 21. rc is one more than the highest group set. The word is copied because ov belongs
    // to md.
    std::string word = rc > 1 ? subject.substr(ov[2], ov[3] - ov[2]) : "";
    pcre2_match_data_free(md);
    pcre2_code_free(re);
    Expect(word == "Ürbino", "matched '" + word + "'");
    return "UTF match '" + word + "', JIT " + (jit == 0 ? "available" : "absent");
}

std::string Sqlite() {
    sqlite3* db = nullptr;
    Expect(sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) ==
               SQLITE_OK,
           "cannot open a database in memory");
    std::unique_ptr<sqlite3, decltype(&sqlite3_close_v2)> hold(db, sqlite3_close_v2);
    Expect(sqlite3_exec(db, "CREATE TABLE prefs(key TEXT PRIMARY KEY, value TEXT)", nullptr,
                        nullptr, nullptr) == SQLITE_OK,
           sqlite3_errmsg(db));
    sqlite3_stmt* put = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO prefs VALUES(?1, ?2)", -1, &put, nullptr);
    // Parameters count from 1, and -1 reads up to the terminating zero. SQLITE_STATIC makes SQLite
    // keep the pointer without copying; the literals outlive the statement.
    sqlite3_bind_text(put, 1, "name", -1, SQLITE_STATIC);
    sqlite3_bind_text(put, 2, "Zoë", -1, SQLITE_STATIC);
    Expect(sqlite3_step(put) == SQLITE_DONE, sqlite3_errmsg(db));
    sqlite3_finalize(put);
    sqlite3_stmt* get = nullptr;
    sqlite3_prepare_v2(db, "SELECT value, length(value) FROM prefs WHERE key = 'name'", -1, &get,
                       nullptr);
    Expect(sqlite3_step(get) == SQLITE_ROW, sqlite3_errmsg(db));
    // The text belongs to the statement and goes away with sqlite3_finalize, so it is copied
    // first.
    std::string value = reinterpret_cast<const char*>(sqlite3_column_text(get, 0));
    int length = sqlite3_column_int(get, 1);
    sqlite3_finalize(get);
    // SQL length() counts characters, not bytes: Zoë is 4 bytes in UTF-8 but must give 3.
    Expect(value == "Zoë" && length == 3, "read back '" + value + "'");
    return std::string("SQLite ") + sqlite3_libversion() + ", read back '" + value + "'";
}

// The argument is main's --plain text, so that must be a save element with the name Zoë and 12
// gold. A missing element reads as an empty string or 0 and fails the comparison.
std::string Pugixml(const std::string& xml) {
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_string(xml.c_str());
    Expect(bool(parsed), parsed.description());
    std::string name = doc.child("save").child("name").text().as_string();
    int gold = doc.child("save").child("gold").text().as_int();
    Expect(name == "Zoë" && gold == 12, "read " + name + " " + std::to_string(gold));
    return "parsed <save>: " + name + ", " + std::to_string(gold);
}

// The save cipher's own calls: the key is the MD5 digest of the pass phrase, Triple DES with
// two keys in ECB with PKCS#7 padding, then Base64.
std::string Cipher(const std::string& pass, const std::string& plain, const std::string& expect) {
    // An MD5 digest is 16 bytes, just the two 8-byte keys that DES-EDE takes.
    unsigned char key[16];
    unsigned int size = 0;
    EVP_MD* md5 = EVP_MD_fetch(nullptr, "MD5", nullptr);
    Expect(md5 && EVP_Digest(pass.data(), pass.size(), key, &size, md5, nullptr) == 1 && size == 16,
           "MD5 is not available");
    EVP_MD_free(md5);
    EVP_CIPHER* cipher = EVP_CIPHER_fetch(nullptr, "DES-EDE-ECB", nullptr);
    Expect(cipher, "DES-EDE-ECB is not available");
    auto run = [&](bool encrypt, const std::string& in) {
        EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
        // Padding adds 1 to 8 bytes, so 8 spare bytes are enough: 10 bytes of input encrypt to 16
        // in a buffer of 18. The surplus is cut off below.
        std::string out(in.size() + 8, '\0');
        auto* dst = reinterpret_cast<unsigned char*>(out.data());
        int written = 0, last = 0;
        // The chain stops at the first call that fails. Encrypting 10 bytes writes 8 in Update and
        // the padded last 8 in Final; when decrypting, Final checks the padding and removes it.
        bool ok =
            EVP_CipherInit_ex2(ctx, cipher, key, nullptr, encrypt ? 1 : 0, nullptr) == 1 &&
            EVP_CIPHER_CTX_set_padding(ctx, 1) == 1 &&
            EVP_CipherUpdate(ctx, dst, &written, reinterpret_cast<const unsigned char*>(in.data()),
                             static_cast<int>(in.size())) == 1 &&
            EVP_CipherFinal_ex(ctx, dst + written, &last) == 1;
        EVP_CIPHER_CTX_free(ctx);
        Expect(ok, encrypt ? "encryption failed" : "decryption failed");
        out.resize(static_cast<std::size_t>(written + last));
        return out;
    };
    std::string sealed = run(true, plain);
    // Base64 turns each started group of 3 bytes into 4 characters: 16 bytes give 18 / 3 * 4 = 24.
    // EVP_EncodeBlock also writes a zero after them, which lands on the string's own terminator.
    std::string text((sealed.size() + 2) / 3 * 4, '\0');
    int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                            reinterpret_cast<const unsigned char*>(sealed.data()),
                            static_cast<int>(sealed.size()));
    text.resize(static_cast<std::size_t>(n));
    Expect(text == expect, "got " + text + ", the host's openssl gives " + expect);
    std::string bytes(text.size() / 4 * 3, '\0');
    int m = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                            reinterpret_cast<const unsigned char*>(text.data()),
                            static_cast<int>(text.size()));
    // EVP_DecodeBlock counts a zero byte for each '=', so these are taken off: 24 characters
    // ending in two '=' decode to 18 bytes, of which 16 are real.
    std::size_t padding = text.size() - text.find_last_not_of('=') - 1;
    bytes.resize(static_cast<std::size_t>(m) - padding);
    Expect(run(false, bytes) == plain, "the text does not decrypt back");
    EVP_CIPHER_free(cipher);
    return "DES-EDE-ECB of the MD5 key, as the host's openssl: " + text.substr(0, 16) + "...";
}

// The same cipher through Nettle, the smaller candidate for the page: two-key Triple DES is
// Nettle's three-key one with the third key the first; ECB is one des3_encrypt over whole
// blocks, PKCS#7 padding is added by hand.
std::string NettleCipher(const std::string& pass, const std::string& plain,
                         const std::string& expect) {
    md5_ctx md5;
    md5_init(&md5);
    md5_update(&md5, pass.size(), reinterpret_cast<const uint8_t*>(pass.data()));
    uint8_t key[DES3_KEY_SIZE];
    md5_digest(&md5, MD5_DIGEST_SIZE, key);
    // The digest filled bytes 0 to 15; bytes 0 to 7 are repeated at 16 to 23 to complete the
    // 24-byte key before des3_set_key reads it.
    std::copy(key, key + DES_KEY_SIZE, key + 2 * DES_KEY_SIZE);
    des3_ctx des;
    des3_set_key(&des, key);
    // The result is 1 to 8, never 0: a text of 10 bytes gets 6 more, one of 16 gets a whole block
    // of 8. The last byte thus tells how many to remove.
    std::size_t pad = DES3_BLOCK_SIZE - plain.size() % DES3_BLOCK_SIZE;
    std::string blocks = plain + std::string(pad, static_cast<char>(pad));
    std::string sealed(blocks.size(), '\0');
    des3_encrypt(&des, blocks.size(), reinterpret_cast<uint8_t*>(sealed.data()),
                 reinterpret_cast<const uint8_t*>(blocks.data()));
    std::string text(BASE64_ENCODE_RAW_LENGTH(sealed.size()), '\0');
    base64_encode_raw(text.data(), sealed.size(), reinterpret_cast<const uint8_t*>(sealed.data()));
    Expect(text == expect, "got " + text + ", the host's openssl gives " + expect);
    base64_decode_ctx b64;
    base64_decode_init(&b64);
    // This length is an upper limit, since '=' carries no data; the decoder sets n to the real
    // count, which must equal the sealed size.
    std::string bytes(BASE64_DECODE_LENGTH(text.size()), '\0');
    std::size_t n = bytes.size();
    Expect(base64_decode_update(&b64, &n, reinterpret_cast<uint8_t*>(bytes.data()), text.size(),
                                text.data()) &&
               base64_decode_final(&b64) && n == sealed.size(),
           "the Base64 does not decode back");
    std::string opened(n, '\0');
    des3_decrypt(&des, n, reinterpret_cast<uint8_t*>(opened.data()),
                 reinterpret_cast<const uint8_t*>(bytes.data()));
    // Takes the padding off again: after 10 bytes of text the last byte is 6, and 16 - 6 leaves
    // 10.
    opened.resize(n - static_cast<unsigned char>(opened.back()));
    Expect(opened == plain, "the text does not decrypt back");
    return "the same cipher, as the host's openssl: " + text.substr(0, 16) + "...";
}

std::string Bullet() {
    // Locals are destroyed in reverse order, so the world, which keeps pointers to these four,
    // goes before them.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
    world.setGravity(btVector3(0, -9.81f, 0));
    // Box shapes take half extents: this slab is 20 x 1 x 20, and with its centre at -0.5 its top
    // face is at height 0.
    btBoxShape groundShape(btVector3(10, 0.5f, 10));
    btDefaultMotionState groundMotion(
        btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
    btRigidBody ground(btRigidBody::btRigidBodyConstructionInfo(0, &groundMotion, &groundShape));
    world.addRigidBody(&ground);
    btBoxShape boxShape(btVector3(0.5f, 0.5f, 0.5f));
    btVector3 inertia;
    boxShape.calculateLocalInertia(1, inertia);
    btDefaultMotionState boxMotion(btTransform(btQuaternion::getIdentity(), btVector3(0, 5, 0)));
    btRigidBody box(btRigidBody::btRigidBodyConstructionInfo(1, &boxMotion, &boxShape, inertia));
    world.addRigidBody(&box);
    // Three simulated seconds. The box's centre falls 4.5 m, from 5 to 0.5, in just under one
    // second, which leaves about two for it to settle.
    for (int i = 0; i < 180; ++i) world.stepSimulation(1.0f / 60, 4);
    float y = box.getWorldTransform().getOrigin().getY();
    // Both bodies were declared after the world and are destroyed before it, so they are taken out
    // of it first.
    world.removeRigidBody(&box);
    world.removeRigidBody(&ground);
    // A 1 m cube resting on height 0 has its centre at 0.5; the 0.05 either way allows for
    // simulation error.
    Expect(y > 0.45f && y < 0.55f, "the box is at " + std::to_string(y));
    return fmt::format("a box dropped from 5 m rests at {:.3f} m", y);
}

std::string FreeType(const std::string& font) {
    FT_Library lib = nullptr;
    Expect(FT_Init_FreeType(&lib) == 0, "FT_Init_FreeType failed");
    FT_Face face = nullptr;
    FT_Error e = FT_New_Face(lib, font.c_str(), 0, &face);
    Expect(e == 0, "cannot load " + font + ": error " + std::to_string(e));
    FT_Set_Pixel_Sizes(face, 0, 24);
    e = FT_Load_Char(face, 'g', FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT);
    // The glyph and the family name belong to the face, so they are copied out here and the result
    // is judged after both FT_Done calls.
    unsigned w = face->glyph->bitmap.width, h = face->glyph->bitmap.rows;
    std::string family = face->family_name ? face->family_name : "?";
    FT_Done_Face(face);
    FT_Done_FreeType(lib);
    Expect(e == 0 && w > 0 && h > 0, "rendering 'g' failed: error " + std::to_string(e));
    return fmt::format("{}: 'g' at 24 px is {}x{}", family, w, h);
}

std::string Sdl() {
    // No video subsystem is asked for, so no display is needed. SDL stays initialised until main
    // calls SDL_Quit.
    Expect(SDL_Init(SDL_INIT_TIMER | SDL_INIT_EVENTS) == 0, SDL_GetError());
    SDL_Event sent{};
    sent.type = SDL_USEREVENT;
    sent.user.code = 42;
    SDL_PushEvent(&sent);
    SDL_Event got{};
    int code = 0;
    while (SDL_PollEvent(&got))
        if (got.type == SDL_USEREVENT) code = got.user.code;
    Uint64 freq = SDL_GetPerformanceFrequency();
    Expect(code == 42, "the event pushed did not come back");
    SDL_version v;
    SDL_GetVersion(&v);
    return fmt::format("SDL {}.{}.{}: timer and events, an event round trip, {} ticks/s", v.major,
                       v.minor, v.patch, freq);
}

std::string Mixer(const std::string& ogg, const std::string& wav) {
    Expect(SDL_InitSubSystem(SDL_INIT_AUDIO) == 0, SDL_GetError());
    int inited = Mix_Init(MIX_INIT_OGG);
    Expect(inited & MIX_INIT_OGG, "no OGG decoder");
    Expect(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0, Mix_GetError());
    int freq = 0, channels = 0;
    Uint16 format = 0;
    // The device may open at another rate or channel count than asked for, so the real values are
    // read back.
    Mix_QuerySpec(&freq, &format, &channels);
    auto seconds = [&](const std::string& file) {
        Mix_Chunk* c = Mix_LoadWAV(file.c_str());
        Expect(c && c->alen > 0, "cannot decode " + file + ": " + Mix_GetError());
        // Mix_LoadWAV also reads OGG and converts to the device's format. With 2 bytes per sample,
        // 176400 bytes at 44100 Hz in stereo make 1 second.
        double s = double(c->alen) / (freq * channels * 2);
        Mix_FreeChunk(c);
        return s;
    };
    double music = seconds(ogg), click = seconds(wav);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return fmt::format("decoded OGG {:.2f} s and WAV {:.3f} s at {} Hz", music, click, freq);
}

std::string Utf8proc() {
    std::string in = "Straße ÀÉÎ";
    utf8proc_uint8_t* out = nullptr;
    // UTF8PROC_NULLTERM ignores the length of 0 and reads up to the terminating zero. Folding
    // turns ß into ss. n is negative on error.
    utf8proc_ssize_t n =
        utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(in.c_str()), 0, &out,
                     static_cast<utf8proc_option_t>(UTF8PROC_NULLTERM | UTF8PROC_STABLE |
                                                    UTF8PROC_CASEFOLD | UTF8PROC_COMPOSE));
    Expect(n > 0, utf8proc_errmsg(n));
    std::string folded(reinterpret_cast<char*>(out), static_cast<std::size_t>(n));
    // utf8proc allocates its result with malloc, hence free and not delete.
    std::free(out);
    Expect(folded == "strasse àéî", "folded to '" + folded + "'");
    Expect(utf8proc_toupper(0x00E8) == 0x00C8, "è does not upper-case to È");
    return "case folding '" + in + "' -> '" + folded + "'";
}

std::string Imgui(const std::string& font) {
    IMGUI_CHECKVERSION();
    ImGuiContext* ctx = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // No backend fills these in here, and NewFrame needs them. Without an ini file name, ImGui
    // keeps no settings on disk.
    io.DisplaySize = ImVec2(800, 600);
    io.DeltaTime = 1.0f / 60;
    io.IniFilename = nullptr;
    // Must be set before GetTexDataAsRGBA32, which builds the atlas with the chosen rasteriser;
    // NewFrame in turn needs a built atlas.
    io.Fonts->FontBuilderIO = ImGuiFreeType::GetBuilderForFreeType();
    io.Fonts->FontBuilderFlags = ImGuiFreeTypeBuilderFlags_LightHinting;
    Expect(io.Fonts->AddFontFromFileTTF(font.c_str(), 18.0f), "cannot add " + font);
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    Expect(pixels && w > 0, "no font atlas");
    // A new window takes one frame to measure itself before it is drawn.
    int vertices = 0;
    for (int frame = 0; frame < 2; ++frame) {
        ImGui::NewFrame();
        ImGui::Begin("Smoke");
        ImGui::TextUnformatted("Città, Zoë");
        ImGui::Button("OK");
        ImGui::End();
        ImGui::Render();
        // Read inside the loop, as the draw data goes away with the context; the second frame's
        // count is the one that remains.
        vertices = ImGui::GetDrawData()->TotalVtxCount;
    }
    ImGui::DestroyContext(ctx);
    Expect(vertices > 0, "nothing drawn");
    // The backends need a window: linked here, run by the player.
    volatile bool never = false;
    if (never) {
        ImGui_ImplSDL2_InitForSDLRenderer(nullptr);
        ImGui_ImplSDL2_NewFrame();
        ImGui_ImplSDLRenderer_Init(nullptr);
        ImGui_ImplSDLRenderer_RenderDrawData(nullptr);
    }
    return fmt::format("Dear ImGui {}: a {}x{} FreeType atlas, a frame of {} vertices",
                       IMGUI_VERSION, w, h, vertices);
}

std::string Stb(const std::string& png) {
    int w = 0, h = 0, n = 0;
    unsigned char* pixels = stbi_load(png.c_str(), &w, &h, &n, 4);
    Expect(pixels, "cannot decode " + png + ": " + stbi_failure_reason());
    std::vector<unsigned char> encoded;
    stbi_write_png_to_func(
        [](void* ctx, void* data, int size) {
            // The encoder may deliver its output in pieces, so each call appends. A plain function
            // pointer cannot capture, so the vector comes in as ctx.
            auto* v = static_cast<std::vector<unsigned char>*>(ctx);
            v->insert(v->end(), static_cast<unsigned char*>(data),
                      static_cast<unsigned char*>(data) + size);
        },
        &encoded, w, h, 4, pixels, w * 4);
    stbi_image_free(pixels);
    Expect(!encoded.empty(), "stbi_write_png wrote nothing");
    return fmt::format("decoded a {}x{} PNG, wrote it back in {} bytes", w, h, encoded.size());
}

std::string Logging() {
    std::ostringstream text;
    auto sink = std::make_shared<spdlog::sinks::ostream_sink_st>(text);
    spdlog::logger log("smoke", sink);
    // Level and message only: a time stamp would make the exact comparison below impossible.
    log.set_pattern("%l %v");
    log.info("{} pages, {:.2f} s", 12, 3.14159);
    bool threw = false;
    // fmt::runtime puts off the format check, which could otherwise reject this at compile time.
    // The d format does not fit a string, so fmt throws.
    try {
        (void)fmt::format(fmt::runtime("{:d}"), "not a number");
    } catch (const fmt::format_error&) {
        threw = true;
    }
    Expect(text.str() == "info 12 pages, 3.14 s\n", "logged '" + text.str() + "'");
    Expect(threw, "fmt's format_error was not caught");
    return "spdlog through fmt, and fmt's exception caught";
}

std::string Json() {
    auto j = nlohmann::json::parse(R"({"book":"Città","pages":[1,2,3]})");
    j["seen"] = true;
    std::string out = j.dump();
    Expect(j["pages"].size() == 3 && out.find("\"seen\":true") != std::string::npos, out);
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"The browser build's libraries, touched once each"};
    std::string font, ogg, wav, png, pass, plain, expect;
    // All seven options are required: if one is missing, CLI11_PARSE returns an error code from
    // main before any check runs.
    app.add_option("--font", font, "a TrueType font")->required();
    app.add_option("--ogg", ogg, "an OGG Vorbis clip")->required();
    app.add_option("--wav", wav, "a WAV clip")->required();
    app.add_option("--png", png, "a PNG picture")->required();
    app.add_option("--pass", pass, "the cipher's pass phrase")->required();
    app.add_option("--plain", plain, "a save's text")->required();
    app.add_option("--expect", expect, "the host's Base64 of the encrypted text")->required();
    CLI11_PARSE(app, argc, argv);
    std::printf("OK cli11: the smoke test's arguments parsed\n");

    Check("pcre2", Pcre2);
    Check("sqlite", Sqlite);
    Check("pugixml", [&] { return Pugixml(plain); });
    Check("crypto", [&] { return Cipher(pass, plain, expect); });
    Check("nettle", [&] { return NettleCipher(pass, plain, expect); });
    Check("bullet", Bullet);
    Check("freetype", [&] { return FreeType(font); });
    Check("sdl2", Sdl);
    Check("sdl2_mixer", [&] { return Mixer(ogg, wav); });
    Check("utf8proc", Utf8proc);
    Check("imgui", [&] { return Imgui(font); });
    Check("stb", [&] { return Stb(png); });
    Check("spdlog+fmt", Logging);
    Check("json", Json);
    SDL_Quit();
    return failures == 0 ? 0 : 1;
}
