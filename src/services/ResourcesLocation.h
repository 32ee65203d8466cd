// Where the app's own resources (the bundled book and _Common/) are: beside an installed
// program, found from the program's own location so that any install prefix works, or in the
// source tree a program run from its build folder was built from.
#pragma once

#include <filesystem>

namespace bivio {

// BIVIO_RESOURCES when it is set; otherwise the installed folder beside the running program
// when it is there; otherwise the source tree's resources/ (none in a build made only to be
// installed, which then names the installed folder even when it is missing, for the message).
std::filesystem::path AppResourcesDir();

}  // namespace bivio
