# SPDX-FileCopyrightText: 2026 The Velaro developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The listening training page on the course of build/app: its page change, and the replay of an
# item to its first sample on the SDL engine.
if(TARGET velaro_testkit AND TARGET velaro_pages_voice)
  velaro_add_bench(NAME pairs_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/pairs_bench.cpp
    LIBS velaro_testkit velaro_pages_voice velaro_bench_main velaro_audio Qt6::Widgets)
endif()
