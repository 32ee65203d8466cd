# The resources' manifest and the remote settings are JSON.
target_link_libraries(bivio_services PUBLIC nlohmann_json::nlohmann_json)

# The preference store is an SQLite file; SQLite's functions come from a module loaded when the
# store is first opened (SqliteModule.h): the layer takes only its headers.
find_package(SQLite3 REQUIRED)
target_include_directories(bivio_services PRIVATE ${SQLite3_INCLUDE_DIRS})
bivio_table_module(sqlite ${CMAKE_SOURCE_DIR}/src/services/module/SqliteTable.cpp SQLite::SQLite3)
add_dependencies(bivio_services bivio_sqlite_module)

# Pictures are decoded with stb_image, whose functions come from a module loaded with the
# first picture (ImageModule.h): the layer takes only its headers.
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
target_include_directories(bivio_services PRIVATE ${STB_INCLUDE_DIRS})
bivio_table_module(image ${CMAKE_SOURCE_DIR}/src/services/module/ImageTable.cpp PkgConfig::STB)
add_dependencies(bivio_services bivio_image_module)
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

# The remote settings come from an address set at build time (empty: none are fetched).
set(BIVIO_REMOTE_SETTINGS_URL "" CACHE STRING "Address of the publisher's remote settings (JSON)")
set_source_files_properties(${CMAKE_SOURCE_DIR}/src/services/RemoteSettings.cpp PROPERTIES
  COMPILE_DEFINITIONS "BIVIO_REMOTE_SETTINGS_URL=\"${BIVIO_REMOTE_SETTINGS_URL}\"")
