# The dump's JSON building is compiled into the program; its test builds it in too.
if(TARGET test_app)
  target_sources(test_app PRIVATE ${CMAKE_SOURCE_DIR}/src/app/BookJson.cpp ${CMAKE_SOURCE_DIR}/src/app/JsonWriter.cpp)
  target_include_directories(test_app PRIVATE ${CMAKE_SOURCE_DIR}/src)
endif()
