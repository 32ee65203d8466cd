// `bivio reference man PAGE` and `bivio reference bash`: the build writes the manual page and
// the bash completion with them, from the command line as this program defines it. Hidden
// from the help: it is the build's tool, not the reader's.
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "app/Command.h"
#include "app/CommandLineReference.h"

namespace bivio {
namespace {

struct ReferenceArgs {
    std::string format;
    std::string page;
};

int WriteReference(const CLI::App& app, const ReferenceArgs& args) {
    if (args.format == "bash") {
        std::cout << BashCompletion(app);
        return std::cout ? 0 : 1;
    }
    std::ifstream in(args.page, std::ios::binary);
    std::stringstream page;
    page << in.rdbuf();
    if (!in) {
        std::cerr << "bivio reference: cannot read " << args.page << '\n';
        return 2;
    }
    std::cout << ManualPage(app, page.str());
    return std::cout ? 0 : 1;
}

// Registered last, so that the app it describes has every other command already.
CommandRegistration registration(1000000, [](CLI::App& app, int& result) {
    auto args = std::make_shared<ReferenceArgs>();
    CLI::App* cmd = app.add_subcommand("reference", "Write the manual page or the bash completion");
    cmd->group("");
    cmd->add_option("FORMAT", args->format, "man or bash")
        ->required()
        ->check(CLI::IsMember({"man", "bash"}));
    cmd->add_option("PAGE", args->page, "man: the hand-written part of the page (roff)");
    cmd->callback([&app, &result, args] {
        if (args->format == "man" && args->page.empty()) throw CLI::RequiredError("PAGE");
        result = WriteReference(app, *args);
    });
});

}  // namespace
}  // namespace bivio
