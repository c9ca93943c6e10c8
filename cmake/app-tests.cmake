# One test program per app package under tests/.
foreach(dir IN ITEMS controller events model lib util utils view)
  velloran_test_suite(app_${dir}_tests ${dir} velloran_app)
  if(TARGET app_${dir}_tests)
    target_compile_definitions(app_${dir}_tests PRIVATE VELLORAN_ASSETS="${CMAKE_SOURCE_DIR}/assets")
  endif()
endforeach()
