# The fake audio engine comes from the tests' kit.
if(TARGET velaro_app AND TARGET velaro_testkit)
  velaro_add_bench(NAME app_bench SOURCES app_bench.cpp LIBS velaro_app velaro_testkit Qt6::Widgets)
endif()
