# The dice are rigid bodies of the Bullet physics library. Their physics is a module the program
# loads with the first dice test (dice/DiceModule.h), so that no other command loads Bullet, and
# a static library that the tests' and the benchmarks' programs link in (their own
# `bivio_dice_module` is then found first).
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
target_link_libraries(bivio_dice_physics_objects PUBLIC PkgConfig::BULLET fmt::fmt)
# The program finds the physics it carries through a weak reference, which takes nothing out of
# a library: a program that links the library asks for its entry point, so it is linked in.
target_link_options(bivio_dice_physics INTERFACE "LINKER:--undefined=bivio_dice_module")
