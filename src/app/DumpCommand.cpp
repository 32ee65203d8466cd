// `bivio dump DIR`: reads the book in DIR as the game does and prints it as one JSON object;
// `--validate` reads with validators and adds their messages.
#include <filesystem>
#include <functional>
#include <iostream>

#include "app/BookJson.h"
#include "app/Command.h"
#include "app/JsonWriter.h"
#include "app/KeptToTheEnd.h"
#include "model/Book.h"
#include "model/Limits.h"
#include "script/ChapterParser.h"
#include "script/CharacterParser.h"
#include "script/MetaParser.h"
#include "script/ScriptError.h"
#include "script/TextResources.h"
#include "services/Resources.h"

namespace bivio {
namespace {

namespace fs = std::filesystem;
using json::Json;

// A book file that is not there.
struct FileError {
    std::string message;
};

// Read as the player reads it: a file that is there but is no book file (a pipe, a device,
// a link out of the folder, beyond the largest script) is a ScriptError of that file. A
// large file is mapped, not copied.
TextFileRead ReadWholeFile(const fs::path& path) {
    TextFileRead read =
        Resources::ReadTextFile(path, Limits::MAX_SCRIPT_BYTES, path.parent_path(), true);
    if (!BookFileView(read))
        throw FileError{"no " + path.filename().string() + " in '" + path.parent_path().string() +
                        "'"};
    return read;
}

// What one book file adds to the dump: its members of `out` and, when validating, its
// messages under its file name in `messages`. Failures throw ScriptError or FileError.
struct DumpContext {
    fs::path dir;
    bool validate = false;
    // The chapter's pages are printed from the book as they are written out; the other
    // members are small and made as values first.
    Book* book = nullptr;
    Json out = Json::object();
    Json messages = Json::object();
};
using DumpStep = std::function<void(DumpContext&)>;

void DumpChapter(DumpContext& c) {
    const TextFileRead file = ReadWholeFile(c.dir / std::string(ChapterParser::FILE_NAME));
    auto validator = c.validate ? std::make_shared<Validator>() : nullptr;
    c.book = &KeptToTheEnd(new Book(ChapterParser::Parse(file.Text(), validator), "Undefined"));
    c.book->CreateBacklinks();
    if (validator)
        c.messages[std::string(ChapterParser::FILE_NAME)] = json::MessagesToJson(*validator);
}

// The optional files: a member of null when the file is not there at all.
bool Present(DumpContext& c, std::string_view file, const char* member) {
    std::error_code ec;
    if (fs::exists(c.dir / std::string(file), ec)) return true;
    c.out[member] = nullptr;
    return false;
}

void DumpMeta(DumpContext& c) {
    if (!Present(c, MetaParser::FILE_NAME, "Meta")) return;
    const TextFileRead file = ReadWholeFile(c.dir / std::string(MetaParser::FILE_NAME));
    auto validator = c.validate ? std::make_shared<Validator>() : nullptr;
    c.out["Meta"] = json::MetaToJson(MetaParser::Parse(file.Text(), validator));
    if (validator)
        c.messages[std::string(MetaParser::FILE_NAME)] = json::MessagesToJson(*validator);
}

void DumpCharacters(DumpContext& c) {
    if (!Present(c, CharacterParser::FILE_NAME, "Characters")) return;
    const TextFileRead file = ReadWholeFile(c.dir / std::string(CharacterParser::FILE_NAME));
    auto validator = c.validate ? std::make_shared<Validator>() : nullptr;
    c.out["Characters"] = json::CharactersToJson(CharacterParser::Parse(file.Text(), validator));
    if (validator)
        c.messages[std::string(CharacterParser::FILE_NAME)] = json::MessagesToJson(*validator);
}

// The book files in the order their members appear in the output.
const std::vector<DumpStep>& Steps() {
    static const std::vector<DumpStep> steps{DumpChapter, DumpMeta, DumpCharacters};
    return steps;
}

int RunDump(const std::string& dir, bool validate) {
    DumpContext context{dir, validate};
    try {
        for (const auto& step : Steps()) step(context);
    } catch (const ScriptError& e) {
        std::cerr << e.Diagnostic() << '\n';
        return 1;
    } catch (const FileError& e) {
        std::cerr << "bivio dump: " << e.message << '\n';
        return 1;
    }
    if (validate) context.out["Messages"] = std::move(context.messages);
    {
        json::JsonWriter writer(std::cout);
        writer.BeginObject();
        writer.Key("Pages");
        json::WritePages(writer, context.book->Pages);
        for (const auto& [member, value] : context.out.items()) {
            writer.Key(member);
            writer.Value(value);
        }
        writer.EndObject();
    }
    std::cout << '\n';
    return std::cout ? 0 : 1;
}

const CommandRegistration registration(40, [](CLI::App& app, int& result) {
    auto* cmd = app.add_subcommand(
        "dump", "Print the book in DIR (its Capitolo.txt, Meta.txt and Personaggi.txt) as JSON");
    auto dir = std::make_shared<std::string>();
    auto validate = std::make_shared<bool>(false);
    cmd->add_option("DIR", *dir, "Folder holding the book's files")->required();
    cmd->add_flag("--validate", *validate,
                  "Read with validators and add their messages under \"Messages\"");
    cmd->callback([dir, validate, &result] { result = RunDump(*dir, *validate); });
});

}  // namespace
}  // namespace bivio
