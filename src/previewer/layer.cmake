# The story map is laid out and drawn by Graphviz's own library, in a module of its own that
# the program loads the first time it draws a map (previewer/MapRenderer), and in a static
# library for the tests and the benchmark, which hand it in themselves.
pkg_check_modules(GRAPHVIZ REQUIRED IMPORTED_TARGET libgvc libcgraph)
file(GLOB BIVIO_MAP_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/previewer/module/*.cpp)
add_library(bivio_map_objects OBJECT ${BIVIO_MAP_SOURCES})
set_target_properties(bivio_map_objects PROPERTIES POSITION_INDEPENDENT_CODE ON)
target_include_directories(bivio_map_objects PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(bivio_map_objects PUBLIC PkgConfig::GRAPHVIZ PkgConfig::PCRE2 spdlog::spdlog
                      fmt::fmt nlohmann_json::nlohmann_json)

add_library(bivio_map STATIC $<TARGET_OBJECTS:bivio_map_objects>)
target_link_libraries(bivio_map PUBLIC bivio_previewer PkgConfig::GRAPHVIZ)

add_library(bivio_map_module MODULE $<TARGET_OBJECTS:bivio_map_objects>)
set_target_properties(bivio_map_module PROPERTIES OUTPUT_NAME bivio-map PREFIX lib
                      LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
target_link_libraries(bivio_map_module PRIVATE PkgConfig::GRAPHVIZ)

# The navigator's natural order collates the labels' letters with ICU, whose functions come
# from a module loaded with the first comparison (IcuModule.h): the layer takes only its headers.
pkg_check_modules(ICU REQUIRED IMPORTED_TARGET icu-i18n icu-uc)
target_include_directories(bivio_previewer PUBLIC ${ICU_INCLUDE_DIRS})
bivio_table_module(icu ${CMAKE_SOURCE_DIR}/src/author/module/icu/IcuTable.cpp PkgConfig::ICU)
add_dependencies(bivio_previewer bivio_icu_module)
