# One static library per folder of src/, from every .cpp under it. A layer with no sources
# yet is an interface library so the layers above can already name it.
function(bivio_layer name)
  cmake_parse_arguments(L "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${name}/*.cpp)
  # What needs a display or another library of its own lives apart, built as a module the
  # program loads at run time (see layer.cmake files and platform/RuntimeModule).
  list(FILTER srcs EXCLUDE REGEX "/src/${name}/(window|module)/")
  if(srcs)
    add_library(bivio_${name} STATIC ${srcs})
    target_include_directories(bivio_${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(bivio_${name} PUBLIC ${L_DEPS})
  else()
    add_library(bivio_${name} INTERFACE)
    target_include_directories(bivio_${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(bivio_${name} INTERFACE ${L_DEPS})
  endif()
endfunction()

# One test executable per folder of tests/ (mirroring src/), linked to the layer it tests.
function(bivio_test_dir dir)
  cmake_parse_arguments(T "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(test_${dir} ${srcs})
  # The dice's physics is linked in, where the program would load it (see dice/layer.cmake).
  target_link_libraries(test_${dir} PRIVATE ${T_DEPS} bivio_dice_physics GTest::gtest
                        GTest::gtest_main GTest::gmock)
  target_include_directories(test_${dir} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  target_compile_definitions(test_${dir} PRIVATE
    BIVIO_FIXTURES_DIR="${CMAKE_CURRENT_SOURCE_DIR}/fixtures"
    BIVIO_RESOURCES_DIR="${CMAKE_SOURCE_DIR}/resources"
    BIVIO_BINARY="$<TARGET_FILE:bivio>")
  add_dependencies(test_${dir} bivio)
  gtest_discover_tests(test_${dir} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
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
