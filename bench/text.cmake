# SPDX-FileCopyrightText: 2026 The Velaro developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The sentence page's load: BM_LoadTextPart and BM_LoadWholeLesson.
if(TARGET velaro_testkit AND TARGET velaro_pages_text)
  velaro_add_bench(NAME text_load SOURCES text_load.cpp
    LIBS velaro_testkit velaro_pages_text velaro_bench_main Qt6::Widgets)
endif()
