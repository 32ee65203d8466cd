// The libraries only some commands need are loaded only by them: a command that opens no
// window loads no display, sound or web library, and `map` loads Graphviz's own when it
// draws. Read from the dynamic loader's own account of what it loaded (LD_DEBUG).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/RunBivio.h"

using namespace bivio;
using namespace bivio::test;

namespace {

// The libraries a run loaded, as the loader tells them ("calling init: /lib/.../libX.so").
std::string Loaded(const std::vector<std::string>& args) {
    RunResult r = RunBivio(args, "", {"LD_DEBUG=libs", "DISPLAY=", "WAYLAND_DISPLAY="});
    EXPECT_EQ(r.status, 0) << r.err;
    return r.err;
}

// A book that checks clean.
const std::string BOOK = std::string(BIVIO_FIXTURES_DIR) + "/transition";

}  // namespace

TEST(Modules, CommandsWithoutAWindowLoadNoneOfItsLibraries) {
    const std::vector<std::vector<std::string>> runs = {
        {"--version"},
        {"check", BOOK},
        {"dump", BOOK},
        {"play", BOOK, "--text", "--commands", "/dev/null"},
    };
    for (const auto& args : runs) {
        SCOPED_TRACE(args.front());
        const std::string loaded = Loaded(args);
        for (const char* library :
             {"libSDL2", "libcurl", "libfontconfig", "libgvc", "bivio-window", "bivio-map"})
            EXPECT_EQ(loaded.find(library), std::string::npos) << library;
    }
}

TEST(Modules, TheMapLoadsItsDrawingWhenItDraws) {
    TempDir dir;
    const std::string loaded = Loaded({"map", BOOK, "-o", (dir / "map.svg").string()});
    EXPECT_NE(loaded.find("libbivio-map.so"), std::string::npos);
    EXPECT_NE(loaded.find("libgvc"), std::string::npos);
    EXPECT_EQ(loaded.find("libSDL2"), std::string::npos);
    // The graph text alone needs no drawing.
    const std::string text = Loaded({"map", BOOK, "-o", (dir / "map.dot").string()});
    EXPECT_EQ(text.find("libgvc"), std::string::npos);
}
