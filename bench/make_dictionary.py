#!/usr/bin/env python3
"""Writes a large dictionary for timing the chooser.

The words cycle through a given dictionary (the shipped one); the masks are chosen so that
every category bit is carried by fewer entries than one pass keeps, spread over the whole
file. Every pass therefore reads the file to its end, which is the chooser's slowest case:
seven full reads. The other entries carry only bits that no pass tests.

Usage: make_dictionary.py SOURCE_DICTIONARY ENTRIES > Vorbgen.Dct
"""

import sys

CATEGORY_BITS = [1, 2, 4, 8, 16, 32, 64]
PER_CATEGORY = 2500  # below the 2970 candidates at which a pass stops reading
UNTESTED_MASKS = [128, 256, 384, 1024, 4096]


def source_words(path):
    with open(path, "rb") as f:
        for line in f.read().decode("latin-1").replace("\r", "").split("\n"):
            parts = line.split(" ", 1)
            if len(parts) == 2 and parts[1].strip():
                yield parts[1].strip()


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    words = list(source_words(sys.argv[1]))
    entries = int(sys.argv[2])
    tagged = min(PER_CATEGORY * len(CATEGORY_BITS), entries)
    step = entries / tagged if tagged else 0
    next_tagged, bit_index = 0.0, 0
    out = []
    for i in range(entries):
        if tagged and i >= next_tagged and bit_index < tagged:
            mask = CATEGORY_BITS[bit_index % len(CATEGORY_BITS)]
            bit_index += 1
            next_tagged += step
        else:
            mask = UNTESTED_MASKS[i % len(UNTESTED_MASKS)]
        out.append("%d %s\r\n" % (mask, words[i % len(words)]))
    sys.stdout.buffer.write("".join(out).encode("latin-1"))


if __name__ == "__main__":
    main()
