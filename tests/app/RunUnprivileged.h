// Runs the built `bivio` so that file permissions hold for it also when the tests run as
// root: under `setpriv` with every capability dropped (root's capabilities let it write
// read-only files and folders).
#pragma once

#include <unistd.h>

#include <string>
#include <vector>

#include "testing/RunBivio.h"

namespace bivio::test {

inline RunResult RunBivioUnprivileged(const std::vector<std::string>& args,
                                      const std::string& input = "") {
    if (geteuid() != 0) return RunBivio(args, input);
    std::vector<std::string> all{"--bounding-set", "-all", "--inh-caps", "-all", BIVIO_BINARY};
    all.insert(all.end(), args.begin(), args.end());
    return RunProgram("setpriv", all, {}, input);
}

}  // namespace bivio::test
