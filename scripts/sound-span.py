#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Velaro developers
# SPDX-License-Identifier: GPL-3.0-or-later

# How long the sound in raw 32-bit float samples at 44100 Hz lasts, from its first audible
# sample to its last (silence before and after does not count): prints the seconds, or
# "silence". Usage: sound-span.py FILE|- CHANNELS (the smoke test reads SDL's disk driver's file
# and the decoded recording with it).
import array
import sys

RATE = 44100
AUDIBLE = 1e-3  # about -60 dBFS

raw = (sys.stdin.buffer if sys.argv[1] == "-" else open(sys.argv[1], "rb")).read()
channels = int(sys.argv[2])
samples = array.array("f")
samples.frombytes(raw[: len(raw) // (4 * channels) * 4 * channels])
if sys.byteorder != "little":
    samples.byteswap()
first = next((i for i, x in enumerate(samples) if abs(x) > AUDIBLE), None)
if first is None:
    print("silence")
else:
    last = next(i for i in range(len(samples) - 1, -1, -1) if abs(samples[i]) > AUDIBLE)
    print("%.3f" % ((last // channels - first // channels) / RATE))
