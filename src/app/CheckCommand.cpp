// `bivio check DIR`: the author's check of a book folder, printed like a compiler's
// diagnostics so editors and CI jobs can read it.
#include <iostream>
#include <memory>
#include <string>

#include "app/BookJson.h"
#include "app/Command.h"
#include "app/KeptToTheEnd.h"
#include "author/Previewer.h"
#include "base/Log.h"
#include "base/TerminalOutput.h"

namespace bivio {
namespace {

// This order is the order of the printed messages, of the JSON members and of the summary.
constexpr BookFile kFiles[] = {BookFile::CHAPTER, BookFile::CHARACTERS, BookFile::META};

struct CheckOptions {
    std::string dir;
    bool werror = false;
    std::string format = "text";
};

// One takes the singular and every other number, zero included, the plural: 1 gives "1 errore", 0
// gives "0 errori".
std::string Count(std::size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// Reads the whole folder first, then goes through the files once, printing or collecting messages
// while counting them. The per-file counts feed the summary, the totals the exit status.
int RunCheck(const CheckOptions& options) {
    // The check's own output is the report; diagnostic log lines would only mix into it.
    Log::SetQuiet(true);
    Previewer& previewer = KeptToTheEnd(new Previewer);
    // Has to come before ProcessAll, which does the reading.
    previewer.MapLargeFiles(true);
    previewer.ProcessAll(options.dir);

    std::size_t errors = 0, warnings = 0;
    std::string summary;
    TerminalOutput terminal(std::cout);
    json::Json out = json::Json::object();
    for (BookFile file : kFiles) {
        const std::string name(BookFileName(file));
        const Validator& validator = previewer.ValidatorOf(file);
        std::size_t fileErrors = 0, fileWarnings = 0, fileInfos = 0;
        for (const auto& m : validator.Messages()) {
            if (m.GetLevel() == Level::ERROR) ++fileErrors;
            if (m.GetLevel() == Level::WARNING) ++fileWarnings;
            if (m.GetLevel() == Level::INFO) ++fileInfos;
            // The lines quoted are the book's: shown, not obeyed, in a terminal.
            if (options.format == "text") terminal << m.Diagnostic(name) << '\n';
        }
        // Set even when the file has no messages, so the object holds a key for each of the three
        // files.
        if (options.format == "json") out[name] = json::MessagesToJson(validator);
        errors += fileErrors;
        warnings += fileWarnings;
        if (!summary.empty()) summary += "; ";
        summary += name + ": " + Count(fileErrors, "errore", "errori") + ", " +
                   Count(fileWarnings, "avviso", "avvisi");
        // Notes are named only when there are some, and they have no part in the exit status.
        if (fileInfos) summary += ", " + Count(fileInfos, "nota", "note");
    }
    // Messages can quote bytes of the book that are not valid UTF-8. With the default handler dump
    // would throw on them; replace prints a substitute character instead.
    if (options.format == "json")
        std::cout << out.dump(2, ' ', false, json::Json::error_handler_t::replace) << '\n';
    // The report is pushed out before the summary goes to stderr, which keeps the two in order
    // when both reach one terminal.
    terminal.flush();
    std::cerr << summary << '\n';
    bool failed = errors > 0 || (options.werror && warnings > 0);
    return failed ? 1 : 0;
}

CommandRegistration registration(20, [](CLI::App& app, int& result) {
    // Shared because the options are bound to its fields by reference and the callback runs during
    // parsing, after this function has returned. The copy held by the callback keeps it alive.
    auto options = std::make_shared<CheckOptions>();
    CLI::App* cmd = app.add_subcommand(
        "check",
        "Check a book folder (Capitolo.txt, Personaggi.txt, Meta.txt) and list what is wrong");
    cmd->add_option("DIR", options->dir, "The book folder")->required();
    cmd->add_flag("--werror", options->werror, "Fail (exit status 1) on warnings too");
    cmd->add_option("--format", options->format, "Output format: text (default) or json")
        ->check(CLI::IsMember({"text", "json"}));
    cmd->footer(
        "Prints one line per message to stdout, FILE:LINE: LEVEL: TEXT (FILE: LEVEL: TEXT when no\n"
        "line applies), file by file: Capitolo.txt, Personaggi.txt, Meta.txt. A summary of the\n"
        "errors and warnings of each file goes to stderr.\n"
        "With --format json, stdout holds one object instead:\n"
        "  {\"Capitolo.txt\": [{\"Level\", \"Text\", \"Line\"}], \"Personaggi.txt\": [...], "
        "\"Meta.txt\": [...]}\n"
        "\n"
        "Exit status: 0 when there is no error, 1 when there is one (or a warning, with\n"
        "--werror), 2 for bad usage.");
    cmd->callback([options, &result] { result = RunCheck(*options); });
});

}  // namespace
}  // namespace bivio
