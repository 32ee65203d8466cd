# The preference store is an SQLite file.
find_package(SQLite3 REQUIRED)
target_link_libraries(bivio_platform PUBLIC SQLite::SQLite3)

# Unicode case mapping (lower-casing ids, caseless comparison of answers).
pkg_check_modules(UTF8PROC REQUIRED IMPORTED_TARGET libutf8proc)
target_link_libraries(bivio_platform PUBLIC PkgConfig::UTF8PROC)

# Pictures are decoded with stb_image.
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
target_link_libraries(bivio_platform PUBLIC PkgConfig::STB)
set_source_files_properties(${CMAKE_SOURCE_DIR}/src/platform/AppInfo.cpp PROPERTIES
  COMPILE_DEFINITIONS "BIVIO_VERSION=\"${PROJECT_VERSION}\";BIVIO_PRODUCT_NAME=\"${BIVIO_PRODUCT_NAME}\";BIVIO_APP_ID=\"${BIVIO_APP_ID}\"")
# The app's resources: installed under DATADIR/bivio, found from the program in BINDIR.
file(RELATIVE_PATH BIVIO_INSTALLED_RESOURCES ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_FULL_DATADIR}/bivio)
if(BIVIO_SOURCE_RESOURCES)
  set(BIVIO_BUILD_TREE_RESOURCES ${CMAKE_SOURCE_DIR}/resources)
else()
  set(BIVIO_BUILD_TREE_RESOURCES "")
endif()
set_source_files_properties(${CMAKE_SOURCE_DIR}/src/platform/ResourcesLocation.cpp PROPERTIES
  COMPILE_DEFINITIONS "BIVIO_INSTALLED_RESOURCES=\"${BIVIO_INSTALLED_RESOURCES}\";BIVIO_BUILD_TREE_RESOURCES=\"${BIVIO_BUILD_TREE_RESOURCES}\"")

# The window: SDL2 with Dear ImGui (Debian's libimgui-dev ships the core and the SDL2 platform
# backend as a static library; the SDL_Renderer drawing is our own), fonts through
# fontconfig, screenshots through stb_image_write. Kept apart from bivio_platform so that
# everything below the app builds and tests without a display library.
pkg_check_modules(BIVIO_WINDOW_DEPS REQUIRED IMPORTED_TARGET sdl2 imgui fontconfig freetype2 stb)
file(GLOB_RECURSE BIVIO_WINDOW_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/platform/window/*.cpp)
add_library(bivio_window STATIC ${BIVIO_WINDOW_SOURCES})
target_include_directories(bivio_window PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(bivio_window PUBLIC bivio_platform PkgConfig::BIVIO_WINDOW_DEPS)
# The real sound players (window/MixerAudio) play through SDL2_mixer.
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
target_link_libraries(bivio_window PUBLIC PkgConfig::SDL2_MIXER)

# The app, its tests and the benchmarks reach the window through the top layer; the layers
# themselves never compile against it.
target_link_libraries(bivio_ui INTERFACE bivio_window)

# Web requests go through libcurl; the remote settings come from an address set at build time
# (empty: none are fetched).
pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
target_link_libraries(bivio_platform PUBLIC PkgConfig::CURL)
set(BIVIO_REMOTE_SETTINGS_URL "" CACHE STRING "Address of the publisher's remote settings (JSON)")
set_source_files_properties(${CMAKE_SOURCE_DIR}/src/platform/RemoteSettings.cpp PROPERTIES
  COMPILE_DEFINITIONS "BIVIO_REMOTE_SETTINGS_URL=\"${BIVIO_REMOTE_SETTINGS_URL}\"")
