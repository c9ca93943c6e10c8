# Platform tests: everything under tests/platform/ except storage, which has its own suite.
velloran_test_suite(platform_tests platform velloran_platform)
if(TARGET platform_tests)
  get_target_property(platform_test_sources platform_tests SOURCES)
  list(FILTER platform_test_sources EXCLUDE REGEX "/tests/platform/storage/")
  set_property(TARGET platform_tests PROPERTY SOURCES ${platform_test_sources})
  target_sources(platform_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests/platform/support/TestSupport.cpp)
  target_link_libraries(platform_tests PRIVATE PkgConfig::VELLORAN_SDL)
  # The social client is tried against the test social network.
  if(TARGET velloran_testservices)
    target_link_libraries(platform_tests PRIVATE velloran_testservices)
  endif()
endif()
