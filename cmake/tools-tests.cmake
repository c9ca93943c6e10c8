# Checks of the generated assets against the inventories they were made from.
if(NOT TARGET velloran_assets)
  return()
endif()
find_package(pugixml REQUIRED)
# The platform's particle reader checks the particle files as the game reads them.
velloran_test_suite(tools_tests tools velloran_platform pugixml::pugixml nlohmann_json::nlohmann_json)
if(TARGET tools_tests)
  add_dependencies(tools_tests velloran_assets)
  target_compile_definitions(tools_tests PRIVATE VELLORAN_GENERATED_ASSETS_DIR="${VELLORAN_GENERATED_ASSETS_DIR}"
                                                 VELLORAN_ART_DIR="${CMAKE_SOURCE_DIR}/tools/art")
endif()
