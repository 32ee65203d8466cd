/*
 * Exports one static table of ICU function addresses, headed by the version that Icu() compares.
 */
#include "previewer/IcuModule.h"

extern "C" const bivio::IcuApi* bivio_icu_module() {
#define BIVIO_ICU_ADDRESS(name) &::name,
    static const bivio::IcuApi api{bivio::ICU_MODULE_VERSION,
                                   BIVIO_ICU_FUNCTIONS(BIVIO_ICU_ADDRESS)};
#undef BIVIO_ICU_ADDRESS
    return &api;
}
