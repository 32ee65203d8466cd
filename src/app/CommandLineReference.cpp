/*
 * Turns a CLI11 command tree into two texts, a roff manual page and a bash completion script. Both
 * start from Commands(), which flattens the visible commands into a deque, parents first, and both
 * read an option's value through ValueOf(), which takes CLI11's type name apart. The manual side
 * escapes plain text with Roff() before it adds markup, so finished markup must not go through
 * Roff() again. The completion side sorts options into lists of quoted "path:word" patterns, which
 * become the arms of the script's case statements. Nothing is kept between calls; the CLI::App
 * must outlive the call, since the deque holds pointers into it.
 */
#include "app/CommandLineReference.h"

#include <deque>
#include <sstream>
#include <string_view>
#include <vector>

namespace bivio {
namespace {

// A command as it is typed: its words after `bivio` (none for the program itself).
struct Command {
    std::vector<std::string> path;
    const CLI::App* app = nullptr;
    // Points at an element of the same deque, so it is good for as long as that deque lives; null
    // for the program itself.
    const Command* parent = nullptr;
};

// Commands without a name or a group are CLI11's hidden ones (and option groups).
bool Visible(const CLI::App* app) {
    return !app->get_name().empty() && !app->get_group().empty() && !app->get_disabled();
}

std::vector<const CLI::App*> VisibleCommands(const CLI::App* app) {
    // Given a filter, CLI11 searches the commands as defined. The overload without one returns
    // those found on the parsed command line, which would be none here.
    return app->get_subcommands([](const CLI::App* s) { return Visible(s); });
}

// The program and every visible command under it, each before its own commands (a deque, so
// that the parents stay where they are while their commands are added).
void Collect(const CLI::App* app, std::vector<std::string> path, const Command* parent,
             std::deque<Command>& out) {
    // For a command `save` with a subcommand `show` the entries come out as {}, {"save"}, {"save",
    // "show"}.
    out.push_back({path, app, parent});
    const Command* self = &out.back();
    for (const CLI::App* sub : VisibleCommands(app)) {
        std::vector<std::string> subPath = path;
        subPath.push_back(sub->get_name());
        Collect(sub, subPath, self, out);
    }
}

std::deque<Command> Commands(const CLI::App& app) {
    std::deque<Command> out;
    Collect(&app, {}, nullptr, out);
    // Returned in place or by move, which leaves the elements where they are. A copy would have
    // parents that still point into the old deque.
    return out;
}

// Leaves out options with an empty group, which is how CLI11 marks an option as hidden.
std::vector<const CLI::Option*> OptionsOf(const CLI::App* app) {
    return app->get_options([](const CLI::Option* o) { return !o->get_group().empty(); });
}

// An option that has a dashed name as well as a positional one counts as an option here, not as an
// argument.
bool IsPositional(const CLI::Option* o) {
    return !o->nonpositional();
}

std::vector<std::string> NamesOf(const CLI::Option* o) {
    std::vector<std::string> names;
    for (const auto& s : o->get_snames()) names.push_back("-" + s);
    for (const auto& l : o->get_lnames()) names.push_back("--" + l);
    return names;
}

// No words give an empty string, so the program's own path is "" and its patterns begin with the
// colon.
std::string Join(const std::vector<std::string>& words, std::string_view by) {
    std::string out;
    for (const auto& w : words) {
        if (!out.empty()) out += by;
        out += w;
    }
    return out;
}

// What an option's value is, from the type name CLI11 shows ("TEXT:{text,json}",
// "INT:POSITIVE", "FILE").
struct Value {
    bool taken = false;  // false for a flag
    std::string type;    // "TEXT", "INT", "FILE"…, checks other than a set kept after a colon
    std::vector<std::string> choices;
    bool repeatable = false;
};

// Splits the type name at colons outside braces, then sorts the parts. "TEXT:{text,json}" gives
// the parts "TEXT" and "{text,json}", hence type "TEXT" and choices text and json; "INT:POSITIVE"
// has no set and is joined again into the type "INT:POSITIVE".
Value ValueOf(const CLI::Option* o) {
    Value v;
    v.taken = o->get_items_expected_max() != 0;  // flags take no value
    if (!v.taken) return v;
    // CLI11 gives an option without an upper limit this very large maximum. One that takes a fixed
    // few values stays below it and is not shown with "...".
    v.repeatable = o->get_items_expected_max() >= CLI::detail::expected_max_vector_size;
    std::string name = o->get_type_name();
    std::vector<std::string> parts;
    std::size_t depth = 0, start = 0;
    // Goes one step past the end, so that the last part, which no colon follows, is stored as
    // well.
    for (std::size_t i = 0; i <= name.size(); ++i) {
        if (i < name.size() && name[i] == '{') ++depth;
        // `depth` is unsigned: without the test a stray closing brace would wrap it round, and no
        // later colon would split.
        if (i < name.size() && name[i] == '}' && depth) --depth;
        if (i == name.size() || (name[i] == ':' && depth == 0)) {
            parts.push_back(name.substr(start, i - start));
            start = i + 1;
        }
    }
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::string& p = parts[i];
        // The first part is the type itself, so it is kept as a type even when it is written in
        // braces.
        if (i > 0 && p.size() >= 2 && p.front() == '{' && p.back() == '}') {
            std::stringstream words(p.substr(1, p.size() - 2));
            for (std::string w; std::getline(words, w, ',');) v.choices.push_back(w);
        } else {
            v.type += (v.type.empty() ? "" : ":") + p;
        }
    }
    return v;
}

// Options that take a number complete to nothing; other values are files (or folders).
bool IsNumber(const Value& v) {
    // Compares the beginning, since checks may follow the type: "INT:POSITIVE" is a number too.
    for (std::string_view t : {"INT", "UINT", "FLOAT", "NUMBER"})
        if (v.type.rfind(t, 0) == 0) return true;
    return false;
}

// --- the manual page ------------------------------------------------------------------

// Text as roff prints it: backslashes and minus signs escaped, no line read as a request.
std::string Roff(std::string_view text) {
    std::string out;
    bool lineStart = true;
    for (char c : text) {
        // `\&` prints nothing but keeps the dot or quote from standing first on the line, where
        // roff would take it for a request: ".nf" becomes "\&.nf".
        if (lineStart && (c == '.' || c == '\'')) out += "\\&";
        lineStart = c == '\n';
        if (c == '\\')
            out += "\\e";
        else if (c == '-')
            out += "\\-";
        else
            out += c;
    }
    return out;
}

std::string Bold(std::string_view s) {
    return "\\fB" + Roff(s) + "\\fR";
}
std::string Italic(std::string_view s) {
    return "\\fI" + Roff(s) + "\\fR";
}

// "bivio save show [OPTIONS] KEY", in roff.
std::string Usage(const Command& c) {
    // An argument that may be left out is put in brackets, and "..." marks one that repeats. A
    // command `check` with a required DIR gives "bivio check [OPTIONS] DIR", with the font changes
    // around the words.
    std::vector<std::string> words{"bivio"};
    words.insert(words.end(), c.path.begin(), c.path.end());
    std::string out = Bold(Join(words, " "));
    out += " [" + Italic("OPTIONS") + "]";
    for (const CLI::Option* o : OptionsOf(c.app)) {
        if (!IsPositional(o)) continue;
        std::string arg = Italic(o->get_single_name());
        if (ValueOf(o).repeatable) arg += " ...";
        out += " " + (o->get_required() ? arg : "[" + arg + "]");
    }
    if (c.app->get_require_subcommand_min() > 0) out += " " + Italic("COMMAND");
    return out;
}

std::string OptionEntries(const CLI::App* app) {
    std::string out;
    auto options = OptionsOf(app);
    // Arguments first, as the help lists them.
    for (int positional = 1; positional >= 0; --positional) {
        // Goes through the whole list twice, first for arguments and then for options; within each
        // pass the order of definition stays.
        for (const CLI::Option* o : options) {
            if (IsPositional(o) != (positional == 1)) continue;
            Value v = ValueOf(o);
            out += ".TP\n";
            if (positional) {
                out += Italic(o->get_single_name());
            } else {
                std::vector<std::string> names;
                for (const auto& n : NamesOf(o)) names.push_back(Bold(n));
                out += Join(names, ", ");
                if (v.taken) out += " " + Italic(v.type.empty() ? "VALUE" : v.type);
            }
            if (v.repeatable) out += " ...";
            out += "\n" + Roff(o->get_description()) + "\n";
            if (!v.choices.empty()) {
                std::vector<std::string> choices;
                for (const auto& w : v.choices) choices.push_back(Bold(w));
                out += ".br\nOne of: " + Join(choices, ", ") + ".\n";
            }
            // CLI11 holds a default string when it was told to record one. The initial value of
            // the variable bound to an option does not show up here by itself.
            if (!o->get_default_str().empty())
                out += ".br\nDefault: " + Bold(o->get_default_str()) + ".\n";
            // Not said of arguments, whose missing brackets in the usage line show it already.
            if (o->get_required() && !positional) out += ".br\nRequired.\n";
        }
    }
    return out;
}

// A command's footer: paragraphs split at blank lines, indented lines kept as they are.
std::string Footer(const std::string& footer) {
    // Switches between filled and verbatim text whenever the indentation of a line differs from
    // the state so far. A blank line is not indented, so it ends a verbatim block before it starts
    // a new paragraph.
    std::string out = ".PP\n";
    bool verbatim = false;
    std::stringstream lines(footer);
    for (std::string line; std::getline(lines, line);) {
        bool indented = !line.empty() && line[0] == ' ';
        if (indented != verbatim) {
            out += indented ? ".RS 4\n.nf\n" : ".fi\n.RE\n";
            verbatim = indented;
        }
        if (line.empty())
            out += ".PP\n";
        else
            out += Roff(indented ? line.substr(line.find_first_not_of(' ')) : line) + "\n";
    }
    // A footer that ends on an indented line still has its block open, which would carry over into
    // the next section.
    if (verbatim) out += ".fi\n.RE\n";
    return out;
}

std::string Synopsis(const std::deque<Command>& commands) {
    std::string out;
    for (const Command& c : commands) {
        // A command that only groups others is typed with one of them.
        if (c.app->get_require_subcommand_min() > 0) continue;
        if (!out.empty()) out += ".br\n";
        out += Usage(c) + "\n";
    }
    return out;
}

std::string CommandSections(const std::deque<Command>& commands) {
    std::string out;
    for (const Command& c : commands) {
        // The program itself has no words. Its options are printed by the options marker in
        // ManualPage, not as a subsection.
        if (c.path.empty()) continue;
        out += ".SS \"" + Roff(Join(c.path, " ")) + "\"\n";
        out += Usage(c) + "\n.PP\n" + Roff(c.app->get_description()) + "\n";
        out += OptionEntries(c.app);
        if (c.app->get_fallthrough())
            out += ".PP\nThe options of " + Bold("bivio") + " itself may follow the command too.\n";
        if (!c.app->get_footer().empty()) out += Footer(c.app->get_footer());
    }
    return out;
}

// --- bash completion ----------------------------------------------------------------

std::string Quote(std::string_view s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// The options a command takes: its own, then those of the commands it lets options fall
// through to.
std::vector<const CLI::Option*> Accepted(const Command& c) {
    std::vector<const CLI::Option*> out;
    std::vector<std::string> seen;
    // Climbs as long as the current command falls through; a command that does not still adds its
    // own options before the loop ends.
    for (const Command* at = &c; at; at = at->app->get_fallthrough() ? at->parent : nullptr) {
        for (const CLI::Option* o : OptionsOf(at->app)) {
            if (IsPositional(o)) continue;
            std::vector<std::string> names = NamesOf(o);
            bool dup = false;
            for (const auto& n : names)
                for (const auto& s : seen) dup = dup || n == s;
            // The nearest definition wins: when a command and its parent both have --help, the
            // command's own is kept. One shared name is enough to drop the farther option with all
            // its names.
            if (dup) continue;
            seen.insert(seen.end(), names.begin(), names.end());
            out.push_back(o);
        }
    }
    return out;
}

// One case pattern per (command, word) pair: 'save show:--prefs'.
std::string Pattern(const Command& c, std::string_view word) {
    // The program's own words have nothing before the colon, as in ':--help'.
    return Quote(Join(c.path, " ") + ":" + std::string(word));
}

std::string Patterns(const std::vector<std::string>& patterns) {
    return Join(patterns, " | ");
}

}  // namespace

// A marker has to be the whole line, exactly; with a trailing blank it is copied through like
// other text. Copied lines end in a newline even if the last line of `page` had none.
std::string ManualPage(const CLI::App& app, const std::string& page) {
    std::deque<Command> commands = Commands(app);
    std::string out;
    std::stringstream lines(page);
    for (std::string line; std::getline(lines, line);) {
        if (line == ".\\\" generated: synopsis")
            out += Synopsis(commands);
        else if (line == ".\\\" generated: options")
            out += OptionEntries(&app);
        else if (line == ".\\\" generated: commands")
            out += CommandSections(commands);
        else
            out += line + "\n";
    }
    return out;
}

// Gathers the patterns of all commands first, because the script walks the typed words with one
// case statement that covers every command. The options' arms and the words' arms are built along
// the way, one per command, and the script is put together at the end.
std::string BashCompletion(const CLI::App& app) {
    std::deque<Command> commands = Commands(app);
    std::vector<std::string> commandWords, valueTaking, numbers, files;
    std::vector<std::pair<std::string, std::string>> choices;  // pattern, words
    std::string optionCases, wordCases;
    for (const Command& c : commands) {
        for (const CLI::App* sub : VisibleCommands(c.app))
            commandWords.push_back(Pattern(c, sub->get_name()));
        std::vector<std::string> optionNames;
        for (const CLI::Option* o : Accepted(c)) {
            Value v = ValueOf(o);
            for (const std::string& name : NamesOf(o)) {
                optionNames.push_back(name);
                // A flag is offered as a name, but the word after it is an ordinary word, so it
                // goes into none of the value lists.
                if (!v.taken) continue;
                valueTaking.push_back(Pattern(c, name));
                // Each name of an option that takes a value lands in exactly one of these three
                // lists, as well as in valueTaking. A set of words comes first, so a number
                // limited to a set completes to that set.
                if (!v.choices.empty())
                    choices.emplace_back(Pattern(c, name), Join(v.choices, " "));
                else if (IsNumber(v))
                    numbers.push_back(Pattern(c, name));
                else
                    files.push_back(Pattern(c, name));
            }
        }
        // The star stands outside the quotes to match whatever follows the dash: 'check:-'*
        // catches "check:--f".
        optionCases += "        " + Quote(Join(c.path, " ") + ":-") + "*)\n";
        optionCases += "            mapfile -t COMPREPLY < <(compgen -W " +
                       Quote(Join(optionNames, " ")) + " -- \"$cur\")\n            return ;;\n";
        // Words that are no option: the command's own commands, and folders where it takes one.
        std::vector<std::string> subs;
        for (const CLI::App* sub : VisibleCommands(c.app)) subs.push_back(sub->get_name());
        bool folders = false, anyFile = false;
        for (const CLI::Option* o : OptionsOf(c.app)) {
            if (!IsPositional(o)) continue;
            std::string name = o->get_single_name();
            // What an argument completes to depends on its name: one with DIR in it gets folders,
            // one with FILE gets files, and others get nothing.
            folders = folders || name.find("DIR") != std::string::npos;
            anyFile = anyFile || name.find("FILE") != std::string::npos;
        }
        if (subs.empty() && !folders && !anyFile) continue;
        wordCases += "        " + Quote(Join(c.path, " ")) + ")\n";
        // Makes readline treat the matches as file names, with a slash after folders and special
        // characters escaped.
        if (folders || anyFile) wordCases += "            compopt -o filenames 2>/dev/null\n";
        wordCases += "            mapfile -t COMPREPLY < <(";
        std::vector<std::string> sources;
        if (!subs.empty())
            sources.push_back("compgen -W " + Quote(Join(subs, " ")) + " -- \"$cur\"");
        if (folders) sources.push_back("compgen -d -- \"$cur\"");
        if (anyFile) sources.push_back("compgen -f -- \"$cur\"");
        // The sources run one after the other inside one process substitution, so subcommands and
        // folders end up together in COMPREPLY.
        wordCases += Join(sources, "; ") + ")\n            ;;\n";
    }

    // For `bivio check --format j` the loop sets path to "check", then meets "check:--format" and
    // skips the word after it. The next case finds the same pattern in "$path:$prev" and offers
    // the words of --format that begin with j.
    std::string out =
        "# bash completion for bivio: its commands, their options and the options' values.\n"
        "# Written by the build from the program's own command line.\n"
        "_bivio() {\n"
        "    local cur=${COMP_WORDS[COMP_CWORD]} prev= path= i\n"
        "    ((COMP_CWORD > 0)) && prev=${COMP_WORDS[COMP_CWORD - 1]}\n"
        "    COMPREPLY=()\n"
        "    # The commands typed so far; the word after an option that takes a value is that "
        "value.\n"
        "    for ((i = 1; i < COMP_CWORD; i++)); do\n"
        "        case \"$path:${COMP_WORDS[i]}\" in\n";
    // Each list is tested before its arm is written, because a case arm without a pattern is a
    // bash syntax error.
    if (!commandWords.empty())
        out += "            " + Patterns(commandWords) +
               ")\n                path=${path:+$path }${COMP_WORDS[i]} ;;\n";
    if (!valueTaking.empty())
        out += "            " + Patterns(valueTaking) + ")\n                ((i++)) ;;\n";
    out +=
        "        esac\n"
        "    done\n"
        "    case \"$path:$prev\" in\n";
    for (const auto& [pattern, words] : choices)
        out += "        " + pattern + ")\n            mapfile -t COMPREPLY < <(compgen -W " +
               Quote(words) + " -- \"$cur\")\n            return ;;\n";
    // Returns with COMPREPLY empty. Without this arm the script would go on and offer subcommands
    // or folders where a number belongs.
    if (!numbers.empty()) out += "        " + Patterns(numbers) + ")\n            return ;;\n";
    if (!files.empty())
        out += "        " + Patterns(files) +
               ")\n            compopt -o filenames 2>/dev/null\n"
               "            mapfile -t COMPREPLY < <(compgen -f -- \"$cur\")\n"
               "            return ;;\n";
    // Comes after the arms for values, which return, so a value that begins with a dash is not
    // completed as an option name.
    out += "    esac\n    case \"$path:$cur\" in\n" + optionCases + "    esac\n";
    out += "    case \"$path\" in\n" + wordCases + "    esac\n}\ncomplete -F _bivio bivio\n";
    return out;
}

}  // namespace bivio
