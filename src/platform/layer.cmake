# Unicode case mapping (lower-casing ids, caseless comparison of answers).
pkg_check_modules(UTF8PROC REQUIRED IMPORTED_TARGET libutf8proc)
target_link_libraries(bivio_platform PUBLIC PkgConfig::UTF8PROC)
