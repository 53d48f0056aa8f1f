#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Velaro developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Packs square PNG images into one Windows icon file (each image stored as PNG, which Windows
Vista and later read): make-ico.py out.ico 16.png 32.png ... 256.png"""
import struct
import sys


def size_of(png):
    # The IHDR chunk follows the 8-byte signature: width and height at bytes 16 and 20.
    return struct.unpack(">II", png[16:24])


def main():
    out, *inputs = sys.argv[1:]
    images = [open(name, "rb").read() for name in inputs]
    offset = 6 + 16 * len(images)
    header = struct.pack("<HHH", 0, 1, len(images))
    entries = b""
    for png in images:
        width, height = size_of(png)
        entries += struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 32, len(png), offset)
        offset += len(png)
    with open(out, "wb") as f:
        f.write(header + entries + b"".join(images))


if __name__ == "__main__":
    main()
