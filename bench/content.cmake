# SPDX-FileCopyrightText: 2026 The Velaro developers
# SPDX-License-Identifier: GPL-3.0-or-later

velaro_add_bench(NAME bench_content SOURCES ${CMAKE_CURRENT_LIST_DIR}/content_bench.cpp
  LIBS velaro_content)
