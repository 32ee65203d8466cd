// The program as `cmake --install` lays it out under a prefix (the ctest fixture installs the
// build into build/.../install-test first): every piece where a desktop looks for it, the
// desktop entry and the metainfo valid, the manual page and the bash completion covering every
// command and option the help lists, and the installed program playing from its own files.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "testing/RunBivio.h"

using namespace bivio::test;

namespace {

namespace fs = std::filesystem;

const fs::path PREFIX = BIVIO_TEST_PREFIX;
const fs::path PROGRAM = PREFIX / "bin" / "bivio";

std::string Slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
        text.replace(at, from.size(), to);
    return text;
}

// The value of the first line `KEY=value` of a desktop entry.
std::string EntryValue(const std::string& entry, const std::string& key) {
    std::size_t at = entry.find("\n" + key + "=");
    if (at == std::string::npos) return "";
    at += key.size() + 2;
    return entry.substr(at, entry.find('\n', at) - at);
}

// A command as typed after `bivio`, and what its --help lists.
struct HelpedCommand {
    std::vector<std::string> path;
    std::vector<std::string> options;      // "-h", "--help", "--prefs"…
    std::vector<std::string> positionals;  // "DIR"
    std::vector<std::string> commands;     // its own commands
};

std::string Words(const std::vector<std::string>& path) {
    std::string out;
    for (const auto& w : path) out += (out.empty() ? "" : " ") + w;
    return out;
}

// Reads `bivio [PATH] --help` as CLI11 prints it: a heading per list ("Options:"), then one
// entry a line, its names first ("  -h,--help   Print…"); longer entries go on indented.
HelpedCommand ReadHelp(const std::vector<std::string>& path) {
    std::vector<std::string> args = path;
    args.push_back("--help");
    RunResult r = RunProgram(PROGRAM, args);
    EXPECT_EQ(r.status, 0) << Words(path) << ": " << r.err;
    HelpedCommand c{path, {}, {}, {}};
    std::string list;
    std::istringstream lines(r.out);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line[0] != ' ') {
            list = line.back() == ':' ? line : "";
            continue;
        }
        if (line.rfind("  ", 0) != 0 || line.size() < 3 || line[2] == ' ') continue;
        std::string names = line.substr(2, line.find(' ', 2) - 2);
        if (list == "Options:") {
            std::stringstream each(names);
            for (std::string n; std::getline(each, n, ',');) c.options.push_back(n);
        } else if (list == "Positionals:") {
            c.positionals.push_back(names);
        } else if (list == "Subcommands:") {
            c.commands.push_back(names);
        }
    }
    return c;
}

// The program and every command under it, as the help tells them.
std::vector<HelpedCommand> AllCommands() {
    std::vector<HelpedCommand> out;
    std::vector<std::vector<std::string>> todo{{}};
    while (!todo.empty()) {
        auto path = todo.back();
        todo.pop_back();
        out.push_back(ReadHelp(path));
        for (const auto& sub : out.back().commands) {
            auto subPath = path;
            subPath.push_back(sub);
            todo.push_back(subPath);
        }
    }
    return out;
}

const std::vector<HelpedCommand>& Commands() {
    static const std::vector<HelpedCommand> commands = AllCommands();
    return commands;
}

std::optional<std::pair<int, int>> PngSize(const fs::path& file) {
    std::string png = Slurp(file);
    if (png.size() < 24 || png.compare(1, 3, "PNG") != 0) return std::nullopt;
    auto be32 = [&](std::size_t at) {
        int v = 0;
        for (int i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(png[at + i]);
        return v;
    };
    return std::pair{be32(16), be32(20)};
}

TEST(Install, PutsEveryPieceUnderThePrefix) {
    for (const char* file : {
             "bin/bivio",
             "share/bivio/Book/Capitolo.txt",
             "share/bivio/Book/Icons/icon-adaptive.png",
             "share/bivio/_Common/Audio/click.wav",
             "share/applications/bivio.desktop",
             "share/metainfo/" BIVIO_APP_ID ".metainfo.xml",
             "share/man/man1/bivio.1.gz",
             "share/bash-completion/completions/bivio",
             "share/doc/bivio/copyright",
             "share/doc/bivio/changelog.gz",
         })
        EXPECT_TRUE(fs::is_regular_file(PREFIX / file)) << file;
    EXPECT_NE(fs::status(PROGRAM).permissions() & fs::perms::others_exec, fs::perms::none);

    // The icon at the usual sizes of the theme, each drawn at the size its folder names.
    std::set<int> sizes;
    for (const auto& dir : fs::directory_iterator(PREFIX / "share/icons/hicolor")) {
        int w = 0, h = 0;
        ASSERT_EQ(std::sscanf(dir.path().filename().c_str(), "%dx%d", &w, &h), 2) << dir.path();
        auto size = PngSize(dir.path() / "apps" / "bivio.png");
        ASSERT_TRUE(size) << dir.path();
        EXPECT_EQ(*size, std::pair(w, h)) << dir.path();
        sizes.insert(w);
    }
    for (int usual : {16, 24, 32, 48, 64, 128, 256, 512}) EXPECT_TRUE(sizes.count(usual)) << usual;
}

TEST(Install, TheDesktopEntryIsValidAndNamesTheProgramAndItsIcon) {
    fs::path entry = PREFIX / "share/applications/bivio.desktop";
    RunResult r = RunProgram("desktop-file-validate", {entry.string()});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out + r.err, "");

    std::string text = Slurp(entry);
    EXPECT_EQ(EntryValue(text, "Exec"), PROGRAM.filename().string() + " play");
    std::string icon = EntryValue(text, "Icon");
    ASSERT_FALSE(icon.empty());
    EXPECT_TRUE(fs::exists(PREFIX / "share/icons/hicolor/48x48/apps" / (icon + ".png")));
}

TEST(Install, TheMetainfoIsValidAndShowsTheCover) {
    fs::path metainfo = PREFIX / "share/metainfo/" BIVIO_APP_ID ".metainfo.xml";
    RunResult r = RunProgram("appstreamcli", {"validate", "--no-net", "--pedantic", metainfo});
    EXPECT_EQ(r.status, 0) << r.out << r.err;

    std::string text = Slurp(metainfo);
    EXPECT_NE(text.find("<id>" BIVIO_APP_ID "</id>"), std::string::npos);
    EXPECT_NE(text.find("<launchable type=\"desktop-id\">bivio.desktop</launchable>"),
              std::string::npos);
    std::size_t image = text.find("<image");
    ASSERT_NE(image, std::string::npos);
    std::size_t start = text.find('>', image) + 1;
    std::string url = text.substr(start, text.find("</image>", start) - start);
    EXPECT_EQ(url.rfind("https://", 0), 0u) << url;
    EXPECT_TRUE(url.ends_with("/cover.png")) << url;
}

// The page as text, section by section: "" for the program's own options, "play", "save show"
// for the commands' subsections.
std::map<std::string, std::string> ManualSections() {
    RunResult page = RunProgram("gzip", {"-dc", (PREFIX / "share/man/man1/bivio.1.gz").string()});
    EXPECT_EQ(page.status, 0);
    std::map<std::string, std::string> sections;
    std::string* at = nullptr;
    std::istringstream lines(page.out);
    for (std::string line; std::getline(lines, line);) {
        if (line == ".SH OPTIONS") {
            at = &sections[""];
        } else if (line.rfind(".SS \"", 0) == 0 && line.back() == '"') {
            at = &sections[Replaced(line.substr(5, line.size() - 6), "\\-", "-")];
        } else if (line.rfind(".SH ", 0) == 0 || line.rfind(".SS ", 0) == 0) {
            at = nullptr;
        } else if (at) {
            // As printed: the fonts dropped, minus signs as they are typed.
            for (const char* font : {"\\fB", "\\fI", "\\fR", "\\&"})
                line = Replaced(line, font, "");
            *at += Replaced(line, "\\-", "-") + "\n";
        }
    }
    return sections;
}

// Whether the text names the word on its own, not as a part of a longer name.
bool Names(const std::string& text, const std::string& word) {
    auto inName = [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
    };
    for (std::size_t at = 0; (at = text.find(word, at)) != std::string::npos; ++at) {
        std::size_t end = at + word.size();
        if ((at == 0 || !inName(text[at - 1])) && (end == text.size() || !inName(text[end])))
            return true;
    }
    return false;
}

TEST(Install, TheManualPageNamesEveryCommandAndOptionOfTheHelp) {
    auto sections = ManualSections();
    ASSERT_FALSE(Commands().empty());
    for (const HelpedCommand& c : Commands()) {
        std::string name = Words(c.path);
        ASSERT_TRUE(sections.count(name)) << "no section for '" << name << "'";
        for (const auto& option : c.options)
            EXPECT_TRUE(Names(sections[name], option)) << name << ": " << option;
        for (const auto& positional : c.positionals)
            EXPECT_TRUE(Names(sections[name], positional)) << name << ": " << positional;
    }
    // Commands every release has; the rest come and go with the code.
    for (const char* command : {"play", "check", "dump", "save show"})
        EXPECT_TRUE(sections.count(command)) << command;

    // It reads without a warning of the formatter.
    RunResult page = RunProgram("gzip", {"-dc", (PREFIX / "share/man/man1/bivio.1.gz").string()});
    RunResult render = RunProgram("groff", {"-man", "-ww", "-z", "-Tutf8"}, {}, page.out);
    EXPECT_EQ(render.status, 0);
    EXPECT_EQ(render.err, "");
}

// What the completion offers for the words typed so far, the last one being completed.
std::set<std::string> Complete(const std::vector<std::string>& words) {
    std::vector<std::string> args{
        "-c",
        "source \"$1\"; shift; COMP_WORDS=(\"$@\"); COMP_CWORD=$(($# - 1)); _bivio; "
        "printf '%s\\n' \"${COMPREPLY[@]}\"",
        "bash", (PREFIX / "share/bash-completion/completions/bivio").string()};
    args.insert(args.end(), words.begin(), words.end());
    RunResult r = RunProgram("bash", args);
    EXPECT_EQ(r.status, 0) << r.err;
    std::set<std::string> offered;
    std::istringstream lines(r.out);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty()) offered.insert(line);
    return offered;
}

TEST(Install, TheBashCompletionOffersEveryCommandAndOptionOfTheHelp) {
    TempDir empty;  // nothing but the commands to offer beside folders
    for (const HelpedCommand& c : Commands()) {
        std::vector<std::string> words{"bivio"};
        words.insert(words.end(), c.path.begin(), c.path.end());
        words.push_back("-");
        std::set<std::string> options = Complete(words);
        for (const auto& option : c.options)
            EXPECT_TRUE(options.count(option)) << Words(c.path) << ": " << option;
        words.back() = "";
        std::set<std::string> commands = Complete(words);
        for (const auto& command : c.commands)
            EXPECT_TRUE(commands.count(command)) << Words(c.path) << ": " << command;
    }
    // The value of an option: its set of words, or nothing for a number; after a value that
    // looks like a command, still the options of the command typed.
    EXPECT_EQ(Complete({"bivio", "check", "--format", ""}),
              (std::set<std::string>{"text", "json"}));
    EXPECT_EQ(Complete({"bivio", "play", "--seed", ""}), std::set<std::string>{});
    EXPECT_EQ(Complete({"bivio", "--commands", "check", "--w"}),
              (std::set<std::string>{"--watch", "--window-size"}));
    EXPECT_EQ(Complete({"bivio", "check", "--w"}), std::set<std::string>{"--werror"});
}

TEST(Install, TheInstalledProgramPlaysTheBundledBookFromItsOwnFiles) {
    TempDir dir;
    RunResult version = RunProgram(PROGRAM, {"--version"});
    EXPECT_EQ(version.out, "bivio " BIVIO_VERSION "\n");

    RunResult check = RunProgram(PROGRAM, {"check", (PREFIX / "share/bivio/Book").string()});
    EXPECT_EQ(check.status, 0) << check.out << check.err;

    fs::path route = fs::path(BIVIO_PLAYTHROUGHS_DIR) / "50-sette-rintocchi-una-luce.txt";
    RunResult play = RunProgram(PROGRAM, {"play", "--text", "--commands", route.string(), "--prefs",
                                          (dir / "prefs.sqlite").string()});
    EXPECT_EQ(play.status, 0) << play.err;
    EXPECT_NE(play.out.find("] Sette rintocchi, una luce (fine della storia)\n"),
              std::string::npos);
}

TEST(Install, AMovedInstallationLooksForItsFilesBesideItselfThroughALink) {
    // A prefix elsewhere with the program and the common files but no book: the program must
    // name the book it looked for there, not find one somewhere else.
    TempDir moved;
    fs::create_directories(moved / "bin");
    fs::create_directories(moved / "share/bivio");
    fs::copy(PREFIX / "share/bivio/_Common", moved / "share/bivio/_Common",
             fs::copy_options::recursive);
    std::error_code ec;
    fs::create_hard_link(PROGRAM, moved / "bin/bivio", ec);
    if (ec) fs::copy_file(PROGRAM, moved / "bin/bivio");
    TempDir links;
    fs::create_symlink(moved / "bin/bivio", links / "bivio");

    TempDir prefs;
    RunResult r = RunProgram(links / "bivio", {"--text", "--prefs", (prefs / "p.sqlite").string()});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "bivio: " + (moved / "share/bivio/Book").string() + " is not a book folder\n");
}

}  // namespace
