# SPDX-FileCopyrightText: 2026 The Velaro developers
# SPDX-License-Identifier: GPL-3.0-or-later

if(TARGET velaro_testkit AND TARGET velaro_pages_text)
  velaro_add_bench(NAME app_bench SOURCES app_bench.cpp
    LIBS velaro_testkit velaro_pages_text velaro_bench_main Qt6::Widgets)
endif()
