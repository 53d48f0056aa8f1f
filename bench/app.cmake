if(TARGET velaro_app)
  velaro_add_bench(NAME app_bench SOURCES app_bench.cpp LIBS velaro_app Qt6::Widgets)
endif()
