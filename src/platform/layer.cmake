# The preference store is an SQLite file.
find_package(SQLite3 REQUIRED)
target_link_libraries(bivio_platform PUBLIC SQLite::SQLite3)
