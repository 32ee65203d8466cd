# The window's tests, apart from the other folders' so that the layers' tests never load a
# display library: headless ImGui drawing, and the real window on a fixture screen under xvfb-run.
file(GLOB BIVIO_WINDOW_TESTS CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
add_executable(window_fixture ${CMAKE_CURRENT_LIST_DIR}/fixture/WindowFixture.cpp
                              ${CMAKE_CURRENT_LIST_DIR}/FixtureScreen.cpp)
target_include_directories(window_fixture PRIVATE ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(window_fixture PRIVATE bivio_front_window CLI11::CLI11)

add_executable(test_front_window ${BIVIO_WINDOW_TESTS})
target_include_directories(test_front_window PRIVATE ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(test_front_window PRIVATE bivio_front_window bivio_testing GTest::gtest
                      GTest::gtest_main GTest::gmock)
add_dependencies(test_front_window window_fixture)
target_compile_definitions(test_front_window PRIVATE
  BIVIO_WINDOW_FIXTURE="$<TARGET_FILE:window_fixture>")
gtest_discover_tests(test_front_window DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
