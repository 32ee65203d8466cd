/*
 * Hands the SQLite module's API type, version and functions to BIVIO_TABLE_ENTRY.
 */
#include "services/SqliteModule.h"

BIVIO_TABLE_ENTRY(bivio_sqlite_module, bivio::SqliteApi, bivio::SQLITE_MODULE_VERSION,
                  BIVIO_SQLITE_FUNCTIONS)
