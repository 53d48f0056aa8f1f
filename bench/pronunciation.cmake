# SPDX-FileCopyrightText: 2026 The Velaro developers
# SPDX-License-Identifier: GPL-3.0-or-later

velaro_add_bench(NAME pronunciation_bench SOURCES pronunciation_bench.cpp LIBS velaro_audio)
