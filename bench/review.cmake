# SPDX-FileCopyrightText: 2026 The Velaro developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The review log and the memory model: BM_ReplayLog, BM_OpenReviews, BM_DueCount,
# BM_OpenStatistics.
if(TARGET velaro_pages_review AND TARGET velaro_testkit)
  velaro_add_bench(NAME review_bench SOURCES review_bench.cpp ReviewHistory.h
    LIBS velaro_testkit velaro_pages_review velaro_bench_main velaro_app velaro_memory velaro_content velaro_ui
         velaro_audio Qt6::Widgets)
endif()
# A made-up history written into a review log, for report.sh's start-up figures.
if(TARGET velaro_memory)
  add_executable(review_history review_history.cpp ReviewHistory.h)
  target_link_libraries(review_history PRIVATE velaro_memory velaro_content)
  target_include_directories(review_history PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}")
  set_target_properties(review_history PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tools")
endif()
# The memory model on histories read from standard input, for review_reference.sh.
if(TARGET velaro_memory)
  add_executable(review_reference review_reference.cpp)
  target_link_libraries(review_reference PRIVATE velaro_memory)
  set_target_properties(review_reference PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tools")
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
