# Checks of the generated assets against the inventories they were made from.
if(NOT TARGET velloran_assets)
  return()
endif()
find_package(pugixml REQUIRED)
# The platform's particle reader checks the particle files as the game reads them; the art
# checks draw the pictures with the generator's own painters.
velloran_test_suite(tools_tests tools velloran_platform pugixml::pugixml nlohmann_json::nlohmann_json
                    velloran_artgen_core)
if(TARGET tools_tests)
  add_dependencies(tools_tests velloran_assets)
  # The art checks draw text through fontconfig, whose process-long caches the leak checker
  # would report; the platform's test support says so.
  target_sources(tools_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests/platform/support/TestSupport.cpp)
  # The balance tool's table is tested here too; its library is declared with the quest driver.
  target_link_libraries(tools_tests PRIVATE velloran_balance)
  target_compile_definitions(tools_tests PRIVATE VELLORAN_GENERATED_ASSETS_DIR="${VELLORAN_GENERATED_ASSETS_DIR}"
                                                 VELLORAN_ART_DIR="${CMAKE_SOURCE_DIR}/tools/art")
endif()
