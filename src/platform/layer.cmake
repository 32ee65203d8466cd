# The preference store is an SQLite file; SQLite's functions come from a module loaded when the
# store is first opened (SqliteModule.h): the layer takes only its headers.
find_package(SQLite3 REQUIRED)
target_include_directories(bivio_platform PUBLIC ${SQLite3_INCLUDE_DIRS})
bivio_table_module(sqlite ${CMAKE_SOURCE_DIR}/src/services/module/SqliteTable.cpp SQLite::SQLite3)
add_dependencies(bivio_platform bivio_sqlite_module)

# Unicode case mapping (lower-casing ids, caseless comparison of answers).
pkg_check_modules(UTF8PROC REQUIRED IMPORTED_TARGET libutf8proc)
target_link_libraries(bivio_platform PUBLIC PkgConfig::UTF8PROC)

# Pictures are decoded with stb_image, whose functions come from a module loaded with the
# first picture (ImageModule.h): the layer takes only its headers.
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
target_include_directories(bivio_platform PUBLIC ${STB_INCLUDE_DIRS})
bivio_table_module(image ${CMAKE_SOURCE_DIR}/src/services/module/ImageTable.cpp PkgConfig::STB)
add_dependencies(bivio_platform bivio_image_module)
set_source_files_properties(${CMAKE_SOURCE_DIR}/src/services/AppInfo.cpp PROPERTIES
  COMPILE_DEFINITIONS "BIVIO_VERSION=\"${PROJECT_VERSION}\";BIVIO_PRODUCT_NAME=\"${BIVIO_PRODUCT_NAME}\";BIVIO_APP_ID=\"${BIVIO_APP_ID}\"")
# The app's resources: installed under DATADIR/bivio, found from the program in BINDIR.
file(RELATIVE_PATH BIVIO_INSTALLED_RESOURCES ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_FULL_DATADIR}/bivio)
if(BIVIO_SOURCE_RESOURCES)
  set(BIVIO_BUILD_TREE_RESOURCES ${CMAKE_SOURCE_DIR}/resources)
else()
  set(BIVIO_BUILD_TREE_RESOURCES "")
endif()
set_source_files_properties(${CMAKE_SOURCE_DIR}/src/services/ResourcesLocation.cpp PROPERTIES
  COMPILE_DEFINITIONS "BIVIO_INSTALLED_RESOURCES=\"${BIVIO_INSTALLED_RESOURCES}\";BIVIO_BUILD_TREE_RESOURCES=\"${BIVIO_BUILD_TREE_RESOURCES}\"")

# The window: SDL2 with Dear ImGui (Debian's libimgui-dev ships the core and the SDL2 platform
# backend as a static library; the SDL_Renderer drawing is our own), fonts through
# fontconfig, screenshots through stb_image_write, sound through SDL2_mixer, and the web
# (libcurl), the libraries only a played book needs. Kept apart from
# bivio_platform so that everything below the app builds and tests without a display library,
# and built twice from one set of objects: a module the program loads only when it opens a
# window or plays sound (WindowModule), and a static library for the programs of the tests and
# the benchmarks that draw in a window themselves.
pkg_check_modules(BIVIO_WINDOW_DEPS REQUIRED IMPORTED_TARGET sdl2 imgui fontconfig freetype2 stb)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
# Web requests go through libcurl (window/CurlWebClient), loaded with the window.
pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
file(GLOB_RECURSE BIVIO_WINDOW_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/platform/window/*.cpp)
add_library(bivio_window_objects OBJECT ${BIVIO_WINDOW_SOURCES})
set_target_properties(bivio_window_objects PROPERTIES POSITION_INDEPENDENT_CODE ON)
target_include_directories(bivio_window_objects PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(bivio_window_objects PUBLIC PkgConfig::BIVIO_WINDOW_DEPS PkgConfig::SDL2_MIXER
                      PkgConfig::CURL PkgConfig::PCRE2 spdlog::spdlog fmt::fmt nlohmann_json::nlohmann_json)

add_library(bivio_window STATIC $<TARGET_OBJECTS:bivio_window_objects>)
target_link_libraries(bivio_window PUBLIC bivio_platform PkgConfig::BIVIO_WINDOW_DEPS
                      PkgConfig::SDL2_MIXER PkgConfig::CURL)

# The module takes the engine's own code from the program that loads it (which exports all of
# bivio_platform), so that there is one engine, one log and one set of statics in the process.
add_library(bivio_window_module MODULE $<TARGET_OBJECTS:bivio_window_objects>)
set_target_properties(bivio_window_module PROPERTIES OUTPUT_NAME bivio-window PREFIX lib
                      LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
target_link_libraries(bivio_window_module PRIVATE PkgConfig::BIVIO_WINDOW_DEPS PkgConfig::SDL2_MIXER
                      PkgConfig::CURL spdlog::spdlog fmt::fmt)
# Where the program looks for its modules: beside itself, or installed under LIBDIR/bivio.
file(RELATIVE_PATH BIVIO_INSTALLED_MODULE_DIR ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_FULL_LIBDIR}/bivio)
# A build that reads the source tree's resources is one that runs in place: its programs (the
# tests' and the benchmarks' too, wherever they lie) also find the modules in the build folder.
if(BIVIO_SOURCE_RESOURCES)
  set(BIVIO_BUILD_TREE_MODULES ${CMAKE_BINARY_DIR})
else()
  set(BIVIO_BUILD_TREE_MODULES "")
endif()
set_source_files_properties(${CMAKE_SOURCE_DIR}/src/base/RuntimeModule.cpp PROPERTIES
  COMPILE_DEFINITIONS "BIVIO_INSTALLED_MODULE_DIR=\"${BIVIO_INSTALLED_MODULE_DIR}\";BIVIO_BUILD_TREE_MODULES=\"${BIVIO_BUILD_TREE_MODULES}\"")
target_link_libraries(bivio_platform PUBLIC ${CMAKE_DL_LIBS})

# The remote settings come from an address set at build time (empty: none are fetched).
set(BIVIO_REMOTE_SETTINGS_URL "" CACHE STRING "Address of the publisher's remote settings (JSON)")
set_source_files_properties(${CMAKE_SOURCE_DIR}/src/services/RemoteSettings.cpp PROPERTIES
  COMPILE_DEFINITIONS "BIVIO_REMOTE_SETTINGS_URL=\"${BIVIO_REMOTE_SETTINGS_URL}\"")
