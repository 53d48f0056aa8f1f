# SPDX-FileCopyrightText: 2026 The Velaro developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The review log and the memory model: BM_ReplayLog, BM_DueCount, BM_OpenStatistics.
if(TARGET velaro_pages_review AND TARGET velaro_testkit)
  velaro_add_bench(NAME review_bench SOURCES review_bench.cpp
    LIBS velaro_testkit velaro_pages_review velaro_app velaro_memory velaro_content velaro_ui
         velaro_audio Qt6::Widgets)
endif()
# The simulated learner of a year: reviewing whole lessons in order against today's review.
if(TARGET velaro_memory)
  add_executable(review_simulation review_simulation.cpp)
  target_link_libraries(review_simulation PRIVATE velaro_memory)
  target_compile_definitions(review_simulation PRIVATE VELARO_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  # Not a benchmark: keep it out of bench/ so that report.sh does not run it.
  set_target_properties(review_simulation PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tools")
endif()
