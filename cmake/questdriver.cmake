# The headless quest driver: plays the quest from a fresh game, checks the save round trip after
# every action and prints win rates and the time per move. `make bench` runs it; the test build
# also runs a short quest as a long-run check of the whole game core.
if(NOT VELLORAN_FUZZ)
  add_executable(questdriver tools/questdriver/QuestDriver.cpp)
  target_link_libraries(questdriver PRIVATE kestrin)
  if(VELLORAN_TESTS)
    add_test(NAME QuestDriverShortRun COMMAND questdriver --stages 6 --seed 7)
    # Killed at random moments and started again on the store it left: every store must load
    # and resume. Bounded: a few kills, each followed by one resumed stage.
    add_test(NAME QuestDriverResumesAfterKills
             COMMAND bash ${CMAKE_SOURCE_DIR}/tests/tools/questdriver/kill-and-resume.sh $<TARGET_FILE:questdriver> 6)
    set_tests_properties(QuestDriverResumesAfterKills PROPERTIES TIMEOUT 600)
  endif()
endif()
