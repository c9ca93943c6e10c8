# Platform layer: window and runtime, display list, text, textures, tweens, loader, sound, HTTP
# and the headless driver. Storage is built by the main CMakeLists as velloran_storage.
find_package(PkgConfig REQUIRED)
pkg_check_modules(VELLORAN_SDL REQUIRED IMPORTED_TARGET sdl2 SDL2_image SDL2_ttf SDL2_mixer)
pkg_check_modules(VELLORAN_FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
pkg_check_modules(VELLORAN_ZSTD REQUIRED IMPORTED_TARGET libzstd)
pkg_check_modules(VELLORAN_VORBIS REQUIRED IMPORTED_TARGET vorbisfile)
find_package(pugixml REQUIRED)
find_package(CURL REQUIRED)
find_package(Threads REQUIRED)
find_package(OpenSSL REQUIRED)

file(GLOB_RECURSE PLATFORM_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/platform/*.cpp)
list(FILTER PLATFORM_SOURCES EXCLUDE REGEX "/src/platform/(storage|demo)/")
add_library(velloran_platform STATIC ${PLATFORM_SOURCES})
target_include_directories(velloran_platform PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(velloran_platform
  PUBLIC velloran_storage pugixml::pugixml
  PRIVATE PkgConfig::VELLORAN_SDL PkgConfig::VELLORAN_FONTCONFIG PkgConfig::VELLORAN_ZSTD PkgConfig::VELLORAN_VORBIS CURL::libcurl Threads::Threads
          OpenSSL::Crypto nlohmann_json::nlohmann_json)

# The demo of the headless driver: plays a script against a small scene and writes PNGs.
add_executable(velloran_platform_demo ${CMAKE_SOURCE_DIR}/src/platform/demo/PlatformDemo.cpp)
target_link_libraries(velloran_platform_demo PRIVATE velloran_platform)

# Fuzzers of the platform's readers: tests/fuzz/platform/<Name>Fuzz.cpp.
if(VELLORAN_FUZZ)
  velloran_add_fuzzers(tests/fuzz/platform velloran_platform)
endif()
