#include "services/SqliteModule.h"

#include "base/RuntimeModule.h"

namespace bivio {

const SqliteApi* Sqlite(std::string* why) {
    // Looked for once; what was wrong is kept to be told at every opening.
    static std::string problem;
    static const SqliteApi* const api = RuntimeModule::FindTable<SqliteApi>(
        "sqlite", "bivio_sqlite_module", SQLITE_MODULE_VERSION, problem);
    if (!api && why) *why = "SQLite cannot be loaded: " + problem;
    return api;
}

}  // namespace bivio
