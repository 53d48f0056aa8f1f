# The sentence page's load: BM_LoadTextPart and BM_LoadWholeLesson.
if(TARGET velaro_pages_text AND TARGET velaro_testkit)
  velaro_add_bench(NAME text_load SOURCES text_load.cpp
    LIBS velaro_pages_text velaro_app velaro_ui velaro_content velaro_audio velaro_testkit
    Qt6::Widgets)
endif()
