# The game's executable: the composition root joins the app library, main.cpp makes the
# program, and the text files beside the app are copied next to the generated art.
if(NOT TARGET velloran_app OR NOT TARGET velloran_platform)
  return()
endif()

target_sources(velloran_app PRIVATE
  ${CMAKE_SOURCE_DIR}/src/Velloran.cpp
  ${CMAKE_SOURCE_DIR}/src/SceneFramework.cpp)

set(VELLORAN_RUN_ASSETS ${CMAKE_BINARY_DIR}/assets)
file(GLOB VELLORAN_TEXT_ASSETS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
add_custom_target(velloran_text_assets
  COMMAND ${CMAKE_COMMAND} -E make_directory ${VELLORAN_RUN_ASSETS}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${VELLORAN_TEXT_ASSETS} ${VELLORAN_RUN_ASSETS}
  DEPENDS ${VELLORAN_TEXT_ASSETS}
  COMMENT "Copying the text files beside the app")

add_executable(velloran ${CMAKE_SOURCE_DIR}/src/main.cpp)
target_link_libraries(velloran PRIVATE velloran_app)
add_dependencies(velloran velloran_text_assets)
if(TARGET velloran_assets)
  add_dependencies(velloran velloran_assets)
endif()

# The screen driver plays the real app through its screens with the greedy player's choices;
# the quest's headless run in tests/entry/ and its benchmark share it.
if(TARGET velloran_greedy)
  add_library(velloran_screendriver STATIC ${CMAKE_SOURCE_DIR}/tools/screendriver/QuestScreenDriver.cpp)
  target_include_directories(velloran_screendriver PUBLIC ${CMAKE_SOURCE_DIR}/tools)
  target_link_libraries(velloran_screendriver PUBLIC velloran_app velloran_greedy)
endif()

# Headless runs of the real app: tests/entry/ runs it in the test process and drives the
# executable with scripts.
if(VELLORAN_TESTS AND NOT VELLORAN_FUZZ)
  velloran_test_suite(entry_tests entry velloran_app velloran_screendriver)
  if(TARGET entry_tests)
    add_dependencies(entry_tests velloran)
    # The pixel checks of the screenshots read them with SDL, as the platform's tests do.
    target_link_libraries(entry_tests PRIVATE PkgConfig::VELLORAN_SDL)
    # The online run signs in at the test social network and submits to the test score service.
    if(TARGET velloran_testservices)
      target_link_libraries(entry_tests PRIVATE velloran_testservices)
    endif()
    target_compile_definitions(entry_tests PRIVATE
      VELLORAN_EXECUTABLE="$<TARGET_FILE:velloran>"
      VELLORAN_RUN_ASSETS="${VELLORAN_RUN_ASSETS}"
      VELLORAN_SCREENSHOTS="${CMAKE_BINARY_DIR}/screenshots")
  endif()
  # Fonts, SDL and the display libraries keep process-long caches that the leak checker
  # would report; the platform's test support says so for every program that draws.
  foreach(suite IN ITEMS entry_tests app_view_tests)
    if(TARGET ${suite})
      target_sources(${suite} PRIVATE ${CMAKE_SOURCE_DIR}/tests/platform/support/TestSupport.cpp)
    endif()
  endforeach()
endif()

# The level screen's frame benchmark and the quest through the screens run the app in their
# own process, on the generated art.
foreach(bench IN ITEMS bench_level_render bench_quest_screens)
  if(TARGET ${bench})
    add_dependencies(${bench} velloran_text_assets)
    if(TARGET velloran_assets)
      add_dependencies(${bench} velloran_assets)
    endif()
    target_link_libraries(${bench} PRIVATE velloran_app)
    target_compile_definitions(${bench} PRIVATE VELLORAN_RUN_ASSETS="${VELLORAN_RUN_ASSETS}")
  endif()
endforeach()
if(TARGET bench_quest_screens)
  target_link_libraries(bench_quest_screens PRIVATE velloran_screendriver)
endif()

# The start-up and memory benchmarks run the executable in a window on a virtual display.
foreach(bench IN ITEMS bench_startup bench_memory)
  if(TARGET ${bench})
    add_dependencies(${bench} velloran)
    target_include_directories(${bench} PRIVATE ${CMAKE_SOURCE_DIR}/bench)
    target_compile_definitions(${bench} PRIVATE
      VELLORAN_EXECUTABLE="$<TARGET_FILE:velloran>"
      VELLORAN_RUN_ASSETS="${VELLORAN_RUN_ASSETS}")
  endif()
endforeach()
