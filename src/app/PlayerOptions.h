// The options every command that shows screens takes: --text, --commands FILE, --seed N,
// --screenshot FILE and --frames N.
#pragma once

#include <CLI/CLI.hpp>

#include "platform/Player.h"

namespace bivio {

void AddPlayerOptions(CLI::App& command, PlayerOptions& options);

}  // namespace bivio
