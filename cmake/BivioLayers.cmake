# One static library per layer, a folder of src/: bivio_layer(NAME [RECURSE] [MODULE M]
# [PUBLIC layers...] [PRIVATE layers...]) makes bivio_NAME (with / as _) from the .cpp files of
# the folder (of its whole tree with RECURSE), linked to the layers it uses: PUBLIC those its
# headers include, PRIVATE those only its sources do. A layer with no sources is an interface
# library. These calls are the one table of which layer uses which: scripts/check-layers reads
# them too. A subfolder named module/ is never part of its layer (see bivio_module).
function(bivio_layer name)
  cmake_parse_arguments(L "RECURSE" "MODULE" "PUBLIC;PRIVATE" ${ARGN})
  string(REPLACE "/" "_" target bivio_${name})
  if(L_RECURSE)
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${name}/*.cpp)
    list(FILTER srcs EXCLUDE REGEX "/module/")
  else()
    file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${name}/*.cpp)
  endif()
  set_property(GLOBAL APPEND PROPERTY BIVIO_LAYERS ${name})
  if(L_MODULE)
    bivio_module(${L_MODULE} ${target} ${srcs})
    target_link_libraries(${target} PUBLIC ${L_PUBLIC} PRIVATE ${L_PRIVATE})
  elseif(srcs)
    add_library(${target} STATIC ${srcs})
    target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${target} PUBLIC ${L_PUBLIC} PRIVATE ${L_PRIVATE})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${target} INTERFACE ${L_PUBLIC} ${L_PRIVATE})
  endif()
endfunction()

# What needs a display or a large library of its own is a module the program loads at run time
# (base/RuntimeModule): libbivio-NAME.so (target bivio_NAME_module) from SOURCES, and from the
# same objects the static library LIBRARY for the programs that carry it themselves (the tests'
# and the benchmarks'). The module takes the engine's own code from the program that loads it,
# so that there is one engine, one log and one set of statics in the process: it links only
# what LIBRARY_objects links (the outside libraries, added by the folder's layer.cmake), while
# LIBRARY links the layers too.
function(bivio_module name library)
  add_library(${library}_objects OBJECT ${ARGN})
  set_target_properties(${library}_objects PROPERTIES POSITION_INDEPENDENT_CODE ON)
  target_include_directories(${library}_objects PUBLIC ${CMAKE_SOURCE_DIR}/src)
  add_library(${library} STATIC)
  target_link_libraries(${library} PUBLIC ${library}_objects)
  add_library(bivio_${name}_module MODULE)
  target_link_libraries(bivio_${name}_module PRIVATE ${library}_objects)
  set_target_properties(bivio_${name}_module PROPERTIES OUTPUT_NAME bivio-${name} PREFIX lib
                        LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
endfunction()

# One test executable per folder of tests/ (mirroring src/), linked to the layer it tests: the
# folder's own .cpp files, its whole tree with RECURSE.
function(bivio_test_dir dir)
  cmake_parse_arguments(T "RECURSE" "" "DEPS" ${ARGN})
  if(T_RECURSE)
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
  else()
    file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
  endif()
  if(NOT srcs)
    return()
  endif()
  string(REPLACE "/" "_" target test_${dir})
  add_executable(${target} ${srcs})
  target_link_libraries(${target} PRIVATE ${T_DEPS} bivio_testing GTest::gtest GTest::gtest_main
                        GTest::gmock)
  target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/${dir})
  target_compile_definitions(${target} PRIVATE BIVIO_BINARY="$<TARGET_FILE:bivio>")
  add_dependencies(${target} bivio)
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()

# A module that hands out a C library's functions as a table (see RuntimeModule::FindTable):
# libbivio-NAME.so from SOURCE, linked to the library; built into the build folder, where the
# programs of a build that runs in place find it, and installed with the program.
function(bivio_table_module name source)
  add_library(bivio_${name}_module MODULE ${source})
  set_target_properties(bivio_${name}_module PROPERTIES OUTPUT_NAME bivio-${name} PREFIX lib
                        LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
  target_include_directories(bivio_${name}_module PRIVATE ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(bivio_${name}_module PRIVATE ${ARGN})
  # The table calls nothing of the C library itself; it names it all the same, as Debian wants
  # of every shared library.
  target_link_options(bivio_${name}_module PRIVATE "LINKER:--no-as-needed")
  set_property(GLOBAL APPEND PROPERTY BIVIO_TABLE_MODULES bivio_${name}_module)
endfunction()
