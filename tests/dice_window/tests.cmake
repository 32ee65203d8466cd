# The dice test alone in a real window, for the screenshot test of test_ui (run under xvfb-run).
add_executable(dice_window ${CMAKE_CURRENT_SOURCE_DIR}/dice_window/DiceWindow.cpp)
target_link_libraries(dice_window PRIVATE bivio_dice_physics bivio_ui bivio_front_window CLI11::CLI11)
if(TARGET test_ui)
  add_dependencies(test_ui dice_window)
  target_compile_definitions(test_ui PRIVATE BIVIO_DICE_WINDOW="$<TARGET_FILE:dice_window>")
endif()
