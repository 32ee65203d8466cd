# The score screen and the new-title popup in the real window: programs that open them on the
# bundled book, and the tests that run them under xvfb-run and read their screenshots.
add_executable(score_window ${CMAKE_CURRENT_SOURCE_DIR}/ui-window/ScoreWindow.cpp)
target_link_libraries(score_window PRIVATE bivio_dice_physics bivio_ui bivio_front_window CLI11::CLI11)
target_compile_definitions(score_window PRIVATE
  BIVIO_RESOURCES_DIR="${CMAKE_SOURCE_DIR}/resources")

add_executable(newtitle_window ${CMAKE_CURRENT_SOURCE_DIR}/ui-window/NewTitleWindow.cpp)
target_link_libraries(newtitle_window PRIVATE bivio_dice_physics bivio_ui bivio_front_window CLI11::CLI11)
target_compile_definitions(newtitle_window PRIVATE
  BIVIO_RESOURCES_DIR="${CMAKE_SOURCE_DIR}/resources")

add_executable(test_ui_window ${CMAKE_CURRENT_SOURCE_DIR}/ui-window/ScoreWindowTest.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/ui-window/NewTitleWindowTest.cpp)
target_link_libraries(test_ui_window PRIVATE bivio_front_window bivio_testing GTest::gtest
                      GTest::gtest_main)
add_dependencies(test_ui_window score_window newtitle_window)
target_compile_definitions(test_ui_window PRIVATE
  BIVIO_SCORE_WINDOW="$<TARGET_FILE:score_window>"
  BIVIO_NEW_TITLE_WINDOW="$<TARGET_FILE:newtitle_window>"
  BIVIO_SCREENSHOT_DIR="${CMAKE_BINARY_DIR}/screenshots")
gtest_discover_tests(test_ui_window DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
