# SPDX-FileCopyrightText: 2026 The Velaro developers
# SPDX-License-Identifier: GPL-3.0-or-later

if(TARGET velaro_export)
  velaro_add_bench(NAME export_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/export_bench.cpp
    LIBS velaro_export velaro_audio velaro_content velaro_core)
endif()
