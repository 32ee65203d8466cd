# The dice are rigid bodies of the Bullet physics library.
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
target_link_libraries(bivio_dice PUBLIC PkgConfig::BULLET)
