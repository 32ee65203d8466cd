/*
 * Hands out the address of one static table pairing the SQLite module's version with pointers to
 * its functions.
 */
#include "platform/SqliteModule.h"

extern "C" const bivio::SqliteApi* bivio_sqlite_module() {
#define BIVIO_SQLITE_ADDRESS(name) &::name,
    static const bivio::SqliteApi api{bivio::SQLITE_MODULE_VERSION,
                                      BIVIO_SQLITE_FUNCTIONS(BIVIO_SQLITE_ADDRESS)};
#undef BIVIO_SQLITE_ADDRESS
    return &api;
}
