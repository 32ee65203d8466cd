# The story map is laid out and drawn by Graphviz's own library, in a module of its own that
# the program loads the first time it draws a map (author/MapRenderer), and in a static
# library for the tests and the benchmark, which hand it in themselves.
pkg_check_modules(GRAPHVIZ REQUIRED IMPORTED_TARGET libgvc libcgraph)
file(GLOB BIVIO_MAP_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/author/module/*.cpp)
bivio_module(map bivio_map ${BIVIO_MAP_SOURCES})
target_link_libraries(bivio_map_objects PUBLIC PkgConfig::GRAPHVIZ fmt::fmt)
target_link_libraries(bivio_map PUBLIC bivio_author)

# The navigator's natural order collates the labels' letters with ICU, whose functions come
# from a module loaded with the first comparison (IcuModule.h): the layer takes only its headers.
pkg_check_modules(ICU REQUIRED IMPORTED_TARGET icu-i18n icu-uc)
target_include_directories(bivio_author PRIVATE ${ICU_INCLUDE_DIRS})
bivio_table_module(icu ${CMAKE_SOURCE_DIR}/src/author/module/icu/IcuTable.cpp PkgConfig::ICU)
add_dependencies(bivio_author bivio_icu_module)
