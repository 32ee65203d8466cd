# The dice are rigid bodies of the Bullet physics library. Their physics (src/dice/module/) is a
# module the program loads with the first dice test (DiceModule.h), so that no other command
# loads Bullet, and one set of objects that the tests' and the benchmarks' programs link in
# (their own `bivio_dice_module` is then found first).
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
file(GLOB BIVIO_DICE_PHYSICS_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/dice/module/*.cpp)
add_library(bivio_dice_physics OBJECT ${BIVIO_DICE_PHYSICS_SOURCES})
set_target_properties(bivio_dice_physics PROPERTIES POSITION_INDEPENDENT_CODE ON)
target_include_directories(bivio_dice_physics PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(bivio_dice_physics PUBLIC bivio_dice PkgConfig::BULLET PkgConfig::PCRE2 spdlog::spdlog
                      fmt::fmt nlohmann_json::nlohmann_json)

# It takes the engine's own code from the program that loads it, as the window module does.
add_library(bivio_dice_module MODULE $<TARGET_OBJECTS:bivio_dice_physics>)
set_target_properties(bivio_dice_module PROPERTIES OUTPUT_NAME bivio-dice PREFIX lib
                      LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
target_link_libraries(bivio_dice_module PRIVATE PkgConfig::BULLET spdlog::spdlog fmt::fmt)
