# SPDX-FileCopyrightText: 2026 The Velaro developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The whole program as the learner has it (through the tests' program assembly, the real course
# of build/app and the SDL engine): resident memory, and the sound path from a click on a grid
# row. Each page library that is part of the build takes part, as in the program.
if(TARGET velaro_testkit)
  set(velaro_page_libs)
  set(velaro_page_defs)
  foreach(area text words review voice export)
    string(TOUPPER "${area}" AREA)
    if(area STREQUAL "export")
      set(lib velaro_export)
    else()
      set(lib velaro_pages_${area})
    endif()
    if(TARGET ${lib})
      list(APPEND velaro_page_libs ${lib})
      list(APPEND velaro_page_defs VELARO_HAVE_${AREA}_PAGES)
    endif()
  endforeach()
  velaro_add_bench(NAME program_memory SOURCES ${CMAKE_CURRENT_LIST_DIR}/program_memory.cpp
    LIBS velaro_testkit ${velaro_page_libs} Qt6::Widgets)
  target_compile_definitions(program_memory PRIVATE ${velaro_page_defs})
  if(TARGET velaro_pages_text)
    velaro_add_bench(NAME click_sound SOURCES ${CMAKE_CURRENT_LIST_DIR}/click_sound.cpp
      LIBS velaro_testkit velaro_pages_text velaro_audio velaro_content Qt6::Widgets Qt6::Test)
  endif()
endif()
