# The installed program: the build installed once into a prefix under the build folder (a
# ctest fixture), then the tests of what is there, run from there.
set(BIVIO_TEST_PREFIX ${CMAKE_BINARY_DIR}/install-test)
add_test(NAME install_into_test_prefix
         COMMAND ${CMAKE_COMMAND} -DBUILD=${CMAKE_BINARY_DIR} -DPREFIX=${BIVIO_TEST_PREFIX}
                 -P ${CMAKE_CURRENT_SOURCE_DIR}/install/InstallPrefix.cmake)
add_test(NAME remove_test_prefix COMMAND ${CMAKE_COMMAND} -E rm -rf ${BIVIO_TEST_PREFIX})
set_tests_properties(install_into_test_prefix PROPERTIES FIXTURES_SETUP bivio_installed)
set_tests_properties(remove_test_prefix PROPERTIES FIXTURES_CLEANUP bivio_installed)

add_executable(test_install ${CMAKE_CURRENT_SOURCE_DIR}/install/InstallTest.cpp)
target_link_libraries(test_install PRIVATE bivio_testing GTest::gtest GTest::gtest_main)
target_compile_definitions(test_install PRIVATE
  BIVIO_TEST_PREFIX="${BIVIO_TEST_PREFIX}"
  BIVIO_APP_ID="${BIVIO_APP_ID}"
  BIVIO_VERSION="${PROJECT_VERSION}"
  BIVIO_PLAYTHROUGHS_DIR="${CMAKE_CURRENT_SOURCE_DIR}/playthroughs"
  BIVIO_BINARY="$<TARGET_FILE:bivio>")
# Everything the install copies is built before the tests run.
add_dependencies(test_install bivio bivio_reference bivio_changelog)
gtest_discover_tests(test_install DISCOVERY_TIMEOUT 60
                     PROPERTIES TIMEOUT 300 FIXTURES_REQUIRED bivio_installed)
