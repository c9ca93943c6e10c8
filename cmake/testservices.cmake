# The test social network and score service: HTTPS services on 127.0.0.1 with a certificate
# of a test authority, used by the tests and by `velloran_testservices`, which serves them to
# play with.
if(VELLORAN_FUZZ OR NOT TARGET velloran_platform)
  return()
endif()
find_package(OpenSSL REQUIRED)
find_package(Threads REQUIRED)

file(GLOB TESTSERVICES_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/testservices/*.cpp)
list(REMOVE_ITEM TESTSERVICES_SOURCES ${CMAKE_SOURCE_DIR}/tools/testservices/main.cpp)
add_library(velloran_testservices STATIC ${TESTSERVICES_SOURCES})
target_include_directories(velloran_testservices PUBLIC ${CMAKE_SOURCE_DIR}/tools/testservices)
target_link_libraries(velloran_testservices
  PUBLIC velloran_platform
  PRIVATE OpenSSL::SSL OpenSSL::Crypto nlohmann_json::nlohmann_json pugixml::pugixml Threads::Threads)

add_executable(velloran_testservices_tool ${CMAKE_SOURCE_DIR}/tools/testservices/main.cpp)
set_target_properties(velloran_testservices_tool PROPERTIES OUTPUT_NAME velloran_testservices)
target_link_libraries(velloran_testservices_tool PRIVATE velloran_testservices pugixml::pugixml)
