// The preference store under the player end to end: a disk that fills up.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "RunBivio.h"

using namespace bivio::test;

namespace {

namespace fs = std::filesystem;

std::string Fixture(const std::string& name) {
    return (fs::path(BIVIO_FIXTURES_DIR) / name).string();
}

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The text printed with its lines joined: a message wraps where its path makes it.
std::string Flat(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

}  // namespace

// A real full disk: a small file system of its own (a mount namespace of an unprivileged user
// namespace), filled up between two runs. The cover says the disk is full, the game plays on,
// and the save written before stays as it was.
TEST(Store, AFullDiskIsToldAsSuchAndTheEarlierSaveSurvives) {
    if (RunProgram("unshare", {"-rm", "true"}).status != 0)
        GTEST_SKIP() << "no user namespace to mount a small file system in";
    TempDir dir;
    const fs::path mnt = dir / "disk", out = dir / "out";
    fs::create_directories(mnt);
    fs::create_directories(out);
    std::ofstream(out / "first.txt")
        << "# Inizia a leggere, Nuova partita, Corri al faro\n1\n1\n1\n";
    std::ofstream(out / "second.txt")
        << "# Inizia a leggere, Continua la lettura, Ho capito, the prompt, its answer\n"
           "1\n2\n3\n1\n5\n";
    const std::string script = R"(set -e
mnt=$1 out=$2 bivio=$3 book=$4
mount -t tmpfs -o size=1m none "$mnt"
"$bivio" play "$book" --text --prefs "$mnt/p.sqlite" --commands "$out/first.txt" >"$out/first.out"
cat /dev/zero >"$mnt/fill" 2>/dev/null || true
"$bivio" play "$book" --text --prefs "$mnt/p.sqlite" --commands "$out/second.txt" >"$out/second.out"
rm "$mnt/fill"
"$bivio" save show lumeriacorvane.continue.key --prefs "$mnt/p.sqlite" >"$out/saved.xml"
)";
    RunResult r = RunProgram("unshare", {"-rm", "sh", "-c", script, "sh", mnt.string(),
                                         out.string(), BIVIO_BINARY, Fixture("reader-book")});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string prefs = (mnt / "p.sqlite").string();
    const std::string full =
        "I progressi non possono essere salvati: il disco su cui si trova "
        "il file delle preferenze " +
        prefs + " è pieno.";
    const std::string second = Flat(Read(out / "second.out"));
    // On the cover, and not as a matter of permissions.
    EXPECT_NE(second.find("di Ada Rocca " + full + " v"), std::string::npos) << second;
    EXPECT_EQ(second.find("non è scrivibile"), std::string::npos) << second;
    // The game goes on from the save written before the disk filled up.
    EXPECT_NE(second.find("Area Sicura Sei al sicuro ai piedi della torre."), std::string::npos)
        << second;
    EXPECT_NE(second.find("La nebbia ti avvolge"), std::string::npos) << second;
    const std::string saved = Read(out / "saved.xml");
    const std::size_t last = saved.rfind("<CurrentLabel>");
    ASSERT_NE(last, std::string::npos) << saved;
    EXPECT_EQ(saved.substr(last, 16), "<CurrentLabel>2<") << saved;
}
