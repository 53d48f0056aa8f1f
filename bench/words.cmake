# SPDX-FileCopyrightText: 2026 The Velaro developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The word memorising page's load: BM_LoadWordPart.
if(TARGET velaro_pages_words AND TARGET velaro_testkit)
  velaro_add_bench(NAME words_load SOURCES words_load.cpp
    LIBS velaro_testkit velaro_pages_words velaro_bench_main velaro_app velaro_ui velaro_content velaro_audio
         Qt6::Widgets)
endif()
