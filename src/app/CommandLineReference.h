// The manual page and the bash completion, written from the command line as it is defined
// (every registered command with its options), so that a new command or option is covered
// by the next build without editing either.
#pragma once

#include <CLI/CLI.hpp>

#include <string>

namespace bivio {

// The manual page: `page` is the hand-written part in roff, whose marker lines
// `.\" generated: synopsis`, `.\" generated: options` and `.\" generated: commands` are
// replaced by the synopsis, the program's own options and a subsection for each command.
std::string ManualPage(const CLI::App& app, const std::string& page);

// A bash script that completes the commands, their options and the values of options that
// take a set of words, files or folders.
std::string BashCompletion(const CLI::App& app);

}  // namespace bivio
