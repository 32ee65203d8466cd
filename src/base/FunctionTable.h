// The shape of a table module's table (see RuntimeModule::FindTable): a struct that starts with
// its version and holds a pointer to each function of a C library, named as the library names
// it, and the module's entry point that fills it. FUNCTIONS is a list macro, X(name) X(name)….
#pragma once

#define BIVIO_TABLE_MEMBER(name) decltype(&::name) name;
#define BIVIO_TABLE_ADDRESS(name) &::name,

// struct API { int version; … }: the version changes whenever the list does, so that a module
// of another build is refused.
#define BIVIO_FUNCTION_TABLE(API, FUNCTIONS) \
    struct API {                             \
        int version;                         \
        FUNCTIONS(BIVIO_TABLE_MEMBER)        \
    }

// The module's entry point ENTRY, returning its one table.
#define BIVIO_TABLE_ENTRY(ENTRY, API, VERSION, FUNCTIONS)                \
    extern "C" const API* ENTRY() {                                      \
        static const API table{VERSION, FUNCTIONS(BIVIO_TABLE_ADDRESS)}; \
        return &table;                                                   \
    }
