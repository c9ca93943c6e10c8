# One test program per app package under tests/.
foreach(dir IN ITEMS controller events model lib util utils view)
  velloran_test_suite(app_${dir}_tests ${dir} velloran_app)
  if(TARGET app_${dir}_tests)
    target_compile_definitions(app_${dir}_tests PRIVATE VELLORAN_ASSETS="${CMAKE_SOURCE_DIR}/assets")
  endif()
endforeach()
# The score-service and social controllers are tried against the test services; OpenSSL and
# libcurl keep process-long caches that the platform's test support tells the leak checker of.
if(TARGET app_controller_tests AND TARGET velloran_testservices)
  target_link_libraries(app_controller_tests PRIVATE velloran_testservices)
  target_sources(app_controller_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests/platform/support/TestSupport.cpp)
endif()
