# The window: SDL2 with Dear ImGui (Debian's libimgui-dev ships the core and the SDL2 platform
# backend as a static library; the SDL_Renderer drawing is our own), fonts through
# fontconfig, screenshots through stb_image_write, sound through SDL2_mixer, and the web
# (libcurl), the libraries only a played book needs. A module the program loads only when it
# opens a window or plays sound (WindowModule), so that everything below the app builds and
# tests without a display library, and a static library for the programs of the tests and the
# benchmarks that draw in a window themselves (bivio_module).
pkg_check_modules(BIVIO_WINDOW_DEPS REQUIRED IMPORTED_TARGET sdl2 imgui fontconfig freetype2 stb)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
# Web requests go through libcurl (front/window/CurlWebClient), loaded with the window.
pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
target_link_libraries(bivio_front_window_objects PUBLIC PkgConfig::BIVIO_WINDOW_DEPS
                      PkgConfig::SDL2_MIXER PkgConfig::CURL fmt::fmt nlohmann_json::nlohmann_json)
