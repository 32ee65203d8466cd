# The window's own tests: headless ImGui drawing, and a real window under xvfb-run.
target_link_libraries(test_platform PRIVATE bivio_window)

add_executable(window_fixture ${CMAKE_CURRENT_SOURCE_DIR}/window/WindowFixture.cpp
                              ${CMAKE_CURRENT_SOURCE_DIR}/platform/window/FixtureScreen.cpp)
target_include_directories(window_fixture PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(window_fixture PRIVATE bivio_window CLI11::CLI11)
add_dependencies(test_platform window_fixture)
target_compile_definitions(test_platform PRIVATE
  BIVIO_WINDOW_FIXTURE="$<TARGET_FILE:window_fixture>"
  BIVIO_LSAN_SUPPRESSIONS="${CMAKE_CURRENT_SOURCE_DIR}/window/lsan.supp")
