velaro_add_bench(NAME bench_content SOURCES ${CMAKE_CURRENT_LIST_DIR}/content_bench.cpp
  LIBS velaro_content)
