// bivio: plays a gamebook and gives its author the tools to check it.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <iostream>

#include "app/Command.h"
#include "app/Preferences.h"
#include "base/TerminationSignals.h"
#include "services/ResourcesLocation.h"

namespace bivio {

std::vector<std::pair<int, CommandSetup>>& RegisteredCommands() {
    static std::vector<std::pair<int, CommandSetup>> commands;
    return commands;
}

CommandRegistration::CommandRegistration(int order, CommandSetup setup) {
    RegisteredCommands().emplace_back(order, std::move(setup));
}

namespace {
std::function<void()>& DefaultCommandSlot() {
    static std::function<void()> run;
    return run;
}
}  // namespace

void SetDefaultCommand(std::function<void()> run) {
    DefaultCommandSlot() = std::move(run);
}

const std::function<void()>& DefaultCommand() {
    return DefaultCommandSlot();
}

std::string ResourcesDir() {
    return AppResourcesDir().string();
}

}  // namespace bivio

int main(int argc, char** argv) {
    CLI::App app{"bivio: a gamebook player, and the author's tools to check a book"};
    app.set_version_flag("--version", std::string("bivio ") + BIVIO_VERSION);
    app.require_subcommand(0, 1);
    int result = 0;
    auto& commands = bivio::RegisteredCommands();
    std::stable_sort(commands.begin(), commands.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [order, setup] : commands) setup(app, result);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        int code = app.exit(e);
        // Help and version are successes; every other parse failure is bad usage.
        return code == 0 ? 0 : 2;
    }
    if (app.get_subcommands().empty()) {
        if (!bivio::DefaultCommand()) {
            std::cout << app.help();
            return 0;
        }
        bivio::DefaultCommand()();
    }
    bivio::ClosePreferences();  // preferences set during the run are written at a normal end
    // A run a signal ended (its game saved) ends as the signal would have ended it.
    if (int signal = bivio::TerminationSignals::Caught())
        bivio::TerminationSignals::EndAsCaught(signal);
    return result;
}
