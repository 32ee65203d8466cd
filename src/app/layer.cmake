# The program's preference store sits in a folder named after the application id.
set_source_files_properties(${CMAKE_SOURCE_DIR}/src/app/Preferences.cpp PROPERTIES
  COMPILE_DEFINITIONS "BIVIO_APP_ID=\"${BIVIO_APP_ID}\"")
