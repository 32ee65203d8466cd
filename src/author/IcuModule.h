// The functions of ICU the navigator's natural order calls come from a module of their own,
// libbivio-icu.so (see RuntimeModule), loaded the first time two labels are compared: every
// other command starts without ICU's libraries, whose loading alone costs about a millisecond.
#pragma once

#include <unicode/uchar.h>
#include <unicode/ucol.h>
#include <unicode/uloc.h>

#include "base/FunctionTable.h"

// Every function of the table, by its name in ICU (ICU's headers give it its versioned name).
// clang-format off
#define BIVIO_ICU_FUNCTIONS(X) \
    X(u_charDigitValue) \
    X(u_isdigit) \
    X(ucol_close) \
    X(ucol_open) \
    X(ucol_strcollUTF8) \
    X(uloc_getDefault)
// clang-format on

namespace bivio {

BIVIO_FUNCTION_TABLE(IcuApi, BIVIO_ICU_FUNCTIONS);

inline constexpr int ICU_MODULE_VERSION = 1;

// The table, loaded on the first call; none (with one warning logged) when the module cannot
// be loaded.
const IcuApi* Icu();

}  // namespace bivio

// The module's entry point.
extern "C" const bivio::IcuApi* bivio_icu_module();
