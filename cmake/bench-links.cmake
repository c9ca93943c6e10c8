# Included inside the bench loop with `name` and `src` set: benchmarks of the platform layer
# (files named platform_*.cpp) link velloran_platform; the others stay on the game core alone.
if(name MATCHES "^platform_" AND TARGET velloran_platform)
  target_link_libraries(bench_${name} PRIVATE velloran_platform PkgConfig::VELLORAN_SDL)
endif()
