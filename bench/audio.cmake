velaro_add_bench(NAME audio_bench SOURCES audio_bench.cpp LIBS velaro_audio)
