# SPDX-FileCopyrightText: 2026 The Velaro developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The parameter fit: BM_FitParameters, and the side-by-side run against the reference optimizer
# (bench/fit_compare.sh drives fit_compare; not a benchmark, so it lives in tools/).
if(TARGET velaro_memorysim)
  velaro_add_bench(NAME fit_bench SOURCES fit_bench.cpp LIBS velaro_memorysim velaro_memory)
  add_executable(fit_compare fit_compare.cpp)
  target_link_libraries(fit_compare PRIVATE velaro_memorysim velaro_memory)
  set_target_properties(fit_compare PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tools")
endif()
