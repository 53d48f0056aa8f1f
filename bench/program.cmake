# SPDX-FileCopyrightText: 2026 The Velaro developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The whole program as the learner has it (through the tests' program assembly, the real course
# of build/app and the SDL engine): resident memory, and the sound path from a click on a grid
# row. Each page library that is part of the build takes part, as in the program.
if(TARGET velaro_testkit)
  velaro_add_bench(NAME program_memory SOURCES ${CMAKE_CURRENT_LIST_DIR}/program_memory.cpp
    LIBS velaro_testkit velaro_allpages velaro_bench_main Qt6::Widgets)
  if(TARGET velaro_pages_text)
    velaro_add_bench(NAME click_sound SOURCES ${CMAKE_CURRENT_LIST_DIR}/click_sound.cpp
      LIBS velaro_testkit velaro_pages_text velaro_bench_main velaro_audio velaro_content
           Qt6::Widgets Qt6::Test)
  endif()
endif()
