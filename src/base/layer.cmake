# Regular expressions (PCRE2), the log (spdlog, with fmt in the headers), Unicode case mapping
# (lower-casing ids, caseless comparison of answers) and the loading of modules.
pkg_check_modules(UTF8PROC REQUIRED IMPORTED_TARGET libutf8proc)
target_link_libraries(bivio_base PUBLIC fmt::fmt PRIVATE PkgConfig::PCRE2 spdlog::spdlog
                      PkgConfig::UTF8PROC ${CMAKE_DL_LIBS})

# Where the program looks for its modules: beside itself, or installed under LIBDIR/bivio.
file(RELATIVE_PATH BIVIO_INSTALLED_MODULE_DIR ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_FULL_LIBDIR}/bivio)
# A build that reads the source tree's resources is one that runs in place: its programs (the
# tests' and the benchmarks' too, wherever they lie) also find the modules in the build folder.
if(BIVIO_SOURCE_RESOURCES)
  set(BIVIO_BUILD_TREE_MODULES ${CMAKE_BINARY_DIR})
else()
  set(BIVIO_BUILD_TREE_MODULES "")
endif()
set_source_files_properties(${CMAKE_SOURCE_DIR}/src/base/RuntimeModule.cpp PROPERTIES
  COMPILE_DEFINITIONS "BIVIO_INSTALLED_MODULE_DIR=\"${BIVIO_INSTALLED_MODULE_DIR}\";BIVIO_BUILD_TREE_MODULES=\"${BIVIO_BUILD_TREE_MODULES}\"")
