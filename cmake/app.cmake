# Application control and services: the hub, controllers, model, settings and texts, and
# the helpers the views share. The platform layer and the game core are separate targets;
# the entry (main.cpp, Velloran.cpp) is added by its own hook.
find_package(pugixml REQUIRED)

set(VELLORAN_APP_DIRS controller events model lib util utils view)
set(VELLORAN_APP_SOURCES)
foreach(dir IN LISTS VELLORAN_APP_DIRS)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${dir}/*.cpp)
  list(APPEND VELLORAN_APP_SOURCES ${found})
endforeach()

add_library(velloran_app STATIC ${VELLORAN_APP_SOURCES})
target_include_directories(velloran_app PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(velloran_app PUBLIC kestrin pugixml::pugixml nlohmann_json::nlohmann_json)
if(TARGET velloran_platform)
  target_link_libraries(velloran_app PUBLIC velloran_platform)
endif()

# A build made for testing offers the debug tools when its settings file asks for them
# (`debugMode`); a release build never does, whatever the file says.
if(NOT CMAKE_BUILD_TYPE MATCHES "^(Release|MinSizeRel)$")
  set_source_files_properties(${CMAKE_SOURCE_DIR}/src/lib/Settings.cpp PROPERTIES
                              COMPILE_DEFINITIONS VELLORAN_DEBUG_TOOLS)
endif()

# The files shipped beside the app.
set(VELLORAN_ASSETS_DIR ${CMAKE_SOURCE_DIR}/assets)

# Fuzzers of the app's readers: tests/fuzz/app/<Name>Fuzz.cpp, built beside the core's.
if(VELLORAN_FUZZ)
  velloran_add_fuzzers(tests/fuzz/app velloran_app)
endif()
