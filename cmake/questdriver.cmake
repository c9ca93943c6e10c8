# The headless quest driver: plays the quest from a fresh game, checks the save round trip after
# every action and prints win rates and the time per move. `make bench` runs it; the test build
# also runs a short quest as a long-run check of the whole game core.
#
# The balance tool plays every stage of the quest with the same greedy player, alone and in the
# quest's order, over many seeds, and prints the win rates; `make bench` runs a short version.
if(NOT VELLORAN_FUZZ)
  add_library(velloran_greedy STATIC tools/greedy/GreedyPlayer.cpp)
  target_include_directories(velloran_greedy PUBLIC ${CMAKE_SOURCE_DIR}/tools)
  target_link_libraries(velloran_greedy PUBLIC kestrin)

  add_executable(questdriver tools/questdriver/QuestDriver.cpp)
  target_link_libraries(questdriver PRIVATE velloran_greedy)
  add_library(velloran_balance STATIC tools/balance/BalanceRunner.cpp tools/balance/BalanceTable.cpp)
  target_link_libraries(velloran_balance PUBLIC velloran_greedy)
  add_executable(balance tools/balance/Balance.cpp)
  target_link_libraries(balance PRIVATE velloran_balance)
  if(VELLORAN_TESTS)
    add_test(NAME QuestDriverShortRun COMMAND questdriver --stages 6 --seed 7)
    # Killed at random moments and started again on the store it left: every store must load
    # and resume. Bounded: a few kills, each followed by one resumed stage.
    add_test(NAME QuestDriverResumesAfterKills
             COMMAND bash ${CMAKE_SOURCE_DIR}/tests/tools/questdriver/kill-and-resume.sh $<TARGET_FILE:questdriver> 6)
    set_tests_properties(QuestDriverResumesAfterKills PROPERTIES TIMEOUT 600)
    add_test(NAME BalanceShortRun COMMAND balance --seeds 2 --tries 1 --stages 8 --country Greece --jobs 2)
  endif()
endif()
