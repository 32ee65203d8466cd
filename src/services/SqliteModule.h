// The functions of SQLite the preference store calls come from a module of their own,
// libbivio-sqlite.so (see RuntimeModule), loaded when the store is first opened: the commands
// that keep no preferences (`check`, `dump`, `--version`) start without SQLite.
#pragma once

#include <sqlite3.h>

#include <string>

#include "base/FunctionTable.h"

// Every function of the table, by its name in SQLite.
// clang-format off
#define BIVIO_SQLITE_FUNCTIONS(X) \
    X(sqlite3_bind_int) \
    X(sqlite3_bind_int64) \
    X(sqlite3_bind_text) \
    X(sqlite3_bind_text64) \
    X(sqlite3_busy_timeout) \
    X(sqlite3_close_v2) \
    X(sqlite3_column_bytes) \
    X(sqlite3_column_int64) \
    X(sqlite3_column_text) \
    X(sqlite3_db_readonly) \
    X(sqlite3_errmsg) \
    X(sqlite3_errstr) \
    X(sqlite3_exec) \
    X(sqlite3_extended_result_codes) \
    X(sqlite3_finalize) \
    X(sqlite3_open_v2) \
    X(sqlite3_prepare_v2) \
    X(sqlite3_reset) \
    X(sqlite3_step) \
    X(sqlite3_system_errno)
// clang-format on

namespace bivio {

BIVIO_FUNCTION_TABLE(SqliteApi, BIVIO_SQLITE_FUNCTIONS);

inline constexpr int SQLITE_MODULE_VERSION = 2;

// The table, loaded on the first call; none, with `why` (when given) saying why, when the
// module cannot be loaded (the store then cannot be opened).
const SqliteApi* Sqlite(std::string* why = nullptr);

}  // namespace bivio

// The module's entry point.
extern "C" const bivio::SqliteApi* bivio_sqlite_module();
