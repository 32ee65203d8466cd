// The subcommands of `bivio`. Each command file registers itself with a static
// CommandRegistration, so adding a command touches no other file.
#pragma once

#include <CLI/CLI.hpp>

#include <functional>
#include <string>
#include <vector>

namespace bivio {

// Adds the subcommand to the app. `result` receives the exit status of the run.
using CommandSetup = std::function<void(CLI::App& app, int& result)>;

struct CommandRegistration {
    CommandRegistration(int order, CommandSetup setup);
};

std::vector<std::pair<int, CommandSetup>>& RegisteredCommands();

// What `bivio` does when no command is named (prints the help when nothing is set).
void SetDefaultCommand(std::function<void()> run);
const std::function<void()>& DefaultCommand();

// Where the app's own resources are: BIVIO_RESOURCES when set, else beside the installed
// program, else in the source tree of a build-tree program (services/ResourcesLocation.h).
std::string ResourcesDir();

}  // namespace bivio
