# The preference store is an SQLite file.
find_package(SQLite3 REQUIRED)
target_link_libraries(bivio_platform PUBLIC SQLite::SQLite3)

# Unicode case mapping (lower-casing ids, caseless comparison of answers).
pkg_check_modules(UTF8PROC REQUIRED IMPORTED_TARGET libutf8proc)
target_link_libraries(bivio_platform PUBLIC PkgConfig::UTF8PROC)

# Pictures are decoded with stb_image; sound plays through SDL2_mixer.
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
target_link_libraries(bivio_platform PUBLIC PkgConfig::STB PkgConfig::SDL2_MIXER)
set_source_files_properties(${CMAKE_SOURCE_DIR}/src/platform/AppInfo.cpp PROPERTIES
  COMPILE_DEFINITIONS "BIVIO_VERSION=\"${PROJECT_VERSION}\";BIVIO_PRODUCT_NAME=\"${BIVIO_PRODUCT_NAME}\";BIVIO_APP_ID=\"${BIVIO_APP_ID}\"")
set_source_files_properties(${CMAKE_SOURCE_DIR}/src/platform/EngineServices.cpp PROPERTIES
  COMPILE_DEFINITIONS "BIVIO_APP_RESOURCES_DIR=\"${CMAKE_SOURCE_DIR}/resources\"")
