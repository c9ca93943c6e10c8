# Build-time tools: the art generator and the game's generated assets.
#
# The generator draws every picture of tools/art/inventory.tsv with cairo and synthesises every
# sound of tools/art/sounds.tsv into ${CMAKE_BINARY_DIR}/assets/. It reruns only when the
# generator or its lists change.
if(VELLORAN_FUZZ)
  return()
endif()

find_package(PkgConfig REQUIRED)
pkg_check_modules(ARTGEN_LIBS REQUIRED IMPORTED_TARGET cairo vorbisenc vorbis ogg libzstd)

# The painters and writers are a library, so that the art checks can draw pictures too.
file(GLOB ARTGEN_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/art/src/*.cpp)
list(REMOVE_ITEM ARTGEN_SOURCES ${CMAKE_SOURCE_DIR}/tools/art/src/main.cpp)
# The review sheets compose the landscapes from the background composer's own tables; the atlases
# are written in the platform's own pixel file format.
add_library(velloran_artgen_core STATIC ${ARTGEN_SOURCES} ${CMAKE_SOURCE_DIR}/src/view/sceneScreens/level/BackdropTable.cpp
            ${CMAKE_SOURCE_DIR}/src/platform/textures/PixelFile.cpp)
target_include_directories(velloran_artgen_core PUBLIC ${CMAKE_SOURCE_DIR}/tools/art/src PRIVATE ${CMAKE_SOURCE_DIR}/src)
find_package(Threads REQUIRED)
target_link_libraries(velloran_artgen_core PUBLIC PkgConfig::ARTGEN_LIBS Threads::Threads
                      PRIVATE nlohmann_json::nlohmann_json)
add_executable(velloran_artgen ${CMAKE_SOURCE_DIR}/tools/art/src/main.cpp)
target_link_libraries(velloran_artgen PRIVATE velloran_artgen_core)
# The generator runs on every fresh build, sanitizer builds included; it is built optimised and
# uninstrumented so that generation stays quick. Its warnings are still errors where the build says so.
set(artgen_options -Wall -Wextra -O2)
if(VELLORAN_WERROR)
  list(APPEND artgen_options -Werror)
endif()
foreach(target IN ITEMS velloran_artgen_core velloran_artgen)
  set_property(TARGET ${target} PROPERTY COMPILE_OPTIONS ${artgen_options})
endforeach()
set_property(TARGET velloran_artgen PROPERTY LINK_OPTIONS "")

set(VELLORAN_GENERATED_ASSETS_DIR ${CMAKE_BINARY_DIR}/assets)
set(VELLORAN_ART_INVENTORY ${CMAKE_SOURCE_DIR}/tools/art/inventory.tsv)
set(VELLORAN_ART_SOUNDS ${CMAKE_SOURCE_DIR}/tools/art/sounds.tsv)
set(VELLORAN_GENERATED_ASSETS_STAMP ${VELLORAN_GENERATED_ASSETS_DIR}/.generated)
add_custom_command(
  OUTPUT ${VELLORAN_GENERATED_ASSETS_STAMP}
  COMMAND velloran_artgen --inventory ${VELLORAN_ART_INVENTORY} --sounds ${VELLORAN_ART_SOUNDS}
          --out ${VELLORAN_GENERATED_ASSETS_DIR}
  DEPENDS velloran_artgen ${VELLORAN_ART_INVENTORY} ${VELLORAN_ART_SOUNDS}
  COMMENT "Generating textures, sounds, music and particle files"
  VERBATIM)
add_custom_target(velloran_assets ALL DEPENDS ${VELLORAN_GENERATED_ASSETS_STAMP})

# Review sheets, one picture per texture set: cmake --build <dir> --target velloran_contact_sheets
add_custom_target(velloran_contact_sheets
  COMMAND velloran_artgen --inventory ${VELLORAN_ART_INVENTORY} --sounds ${VELLORAN_ART_SOUNDS}
          --out ${CMAKE_BINARY_DIR}/assets-review --contact ${CMAKE_BINARY_DIR}/contact-sheets
          --world ${CMAKE_SOURCE_DIR}/src/kestrin/data
  DEPENDS velloran_artgen
  COMMENT "Writing contact sheets to ${CMAKE_BINARY_DIR}/contact-sheets"
  VERBATIM)
