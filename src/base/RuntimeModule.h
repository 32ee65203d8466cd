// Libraries that only some commands need (the window, sound and web stack of `play`, the
// graph drawing of `map`) are modules loaded at run time, so that every other command starts
// without them. A module is a file named libbivio-NAME.so, looked for in BIVIO_MODULE_DIR when
// that is set, beside the running program (a build folder), then in the program's installed
// library folder, then, in a build that runs in place, in its build folder. It takes the
// engine's code from the program that loads it.
#pragma once

#include <string>

namespace bivio::RuntimeModule {

// The address of `entry` in the module `name` ("window" for libbivio-window.so), loaded and
// kept for the rest of the run; null when it cannot be found or loaded, with `why` saying so.
void* Find(const std::string& name, const char* entry, std::string& why);

// True when `table`, the table a module's entry gave, is there and of `version`; otherwise
// `why` says what is wrong.
bool TableFits(const std::string& name, const int* tableVersion, int version, std::string& why);

// The table of a module that hands out a C library's functions (its entry returns a pointer to
// a struct whose first member is the int `version`, so a module of another build is refused):
// none, with `why` saying why, when it cannot be loaded. The entry is called as what it is, a
// function giving `const Api*`: a call through another function type is undefined.
template <class Api>
const Api* FindTable(const std::string& name, const char* entry, int version, std::string& why) {
    using Entry = const Api* (*)();
    auto get = reinterpret_cast<Entry>(Find(name, entry, why));
    const Api* table = get ? get() : nullptr;
    return TableFits(name, table ? &table->version : nullptr, version, why) ? table : nullptr;
}

}  // namespace bivio::RuntimeModule
