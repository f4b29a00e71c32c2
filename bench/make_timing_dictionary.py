#!/usr/bin/env python3
"""Writes a large dictionary for timing the chooser, in one of two mixes.

full-reads: ENTRIES entries whose masks carry only bits that no pass tests, their words
cycling through the source dictionary, followed by 100 words for each category. Every pass
finds its few candidates at the end and so reads the file to its end, seven full reads: the
chooser's slowest case, where nearly all the time goes to judging entries that are not wanted.

source-mix: the source's entries, masks and words, repeated until the count is reached.
Like any large real dictionary, each pass reaches its cap of candidates early and reads no
further.

Usage: make_timing_dictionary.py SOURCE_DICTIONARY ENTRIES full-reads|source-mix > Vorbgen.Dct
"""

import sys

CATEGORY_BITS = [1, 2, 4, 8, 16, 32, 64]
PER_CATEGORY = 100  # far below the 2970 candidates at which a pass stops reading
UNTESTED_MASKS = [128, 256, 384, 1024, 4096]


def source_entries(path):
    with open(path, "rb") as f:
        for line in f.read().decode("latin-1").replace("\r", "").split("\n"):
            parts = line.split(" ", 1)
            if len(parts) == 2 and parts[1].strip():
                yield parts[0], parts[1].strip()


def full_reads(entries, count):
    for i in range(count):
        yield "%d %s\r\n" % (UNTESTED_MASKS[i % len(UNTESTED_MASKS)], entries[i % len(entries)][1])
    for i in range(PER_CATEGORY * len(CATEGORY_BITS)):
        bit = CATEGORY_BITS[i % len(CATEGORY_BITS)]
        yield "%d %s\r\n" % (bit, entries[(count + i) % len(entries)][1])


def source_mix(entries, count):
    for i in range(count):
        yield "%s %s\r\n" % entries[i % len(entries)]


def main():
    if len(sys.argv) != 4 or sys.argv[3] not in ("full-reads", "source-mix"):
        sys.exit(__doc__)
    entries = list(source_entries(sys.argv[1]))
    mix = full_reads if sys.argv[3] == "full-reads" else source_mix
    text = "".join(mix(entries, int(sys.argv[2])))
    sys.stdout.buffer.write(text.encode("latin-1"))


if __name__ == "__main__":
    main()
