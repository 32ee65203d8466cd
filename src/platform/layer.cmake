# The preference store is an SQLite file.
find_package(SQLite3 REQUIRED)
target_link_libraries(bivio_platform PUBLIC SQLite::SQLite3)

# Unicode case mapping (lower-casing ids, caseless comparison of answers).
pkg_check_modules(UTF8PROC REQUIRED IMPORTED_TARGET libutf8proc)
target_link_libraries(bivio_platform PUBLIC PkgConfig::UTF8PROC)
