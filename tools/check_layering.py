#!/usr/bin/env python3
"""Fails on an include that points against the order of the folders.

Each library folder may include only the folders below it. Test files (those named
*_test.cpp or *_test_world.h, and everything in common/testing/) may also include
common/testing/ and the end-to-end helpers of tests/. Folders not listed here (tests, fuzz,
bench) sit on top and may include anything.
  tools/check_layering.py [ROOT]     ROOT defaults to the repository holding this script
"""
import pathlib
import re
import sys

ALLOWED = {
    "common": {"common"},
    "lexicon": {"common", "lexicon"},
    "screen": {"common", "screen"},
    "sentences": {"common", "lexicon", "screen", "sentences"},
    "generator": {"common", "lexicon", "screen", "sentences", "generator"},
    "chooser": {"common", "lexicon", "chooser"},
    "picker": {"common", "picker"},
    "checker": {"common", "lexicon", "screen", "sentences", "chooser", "checker"},
}
TEST_ONLY = ("common/testing/", "tests/")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def is_test_file(relative: pathlib.PurePosixPath) -> bool:
    name = relative.name
    return (str(relative).startswith("common/testing/") or name.endswith("_test.cpp")
            or name.endswith("_test_world.h"))


def problems(root: pathlib.Path):
    for folder, allowed in ALLOWED.items():
        for path in sorted((root / folder).rglob("*")):
            if path.suffix not in (".h", ".cpp"):
                continue
            relative = pathlib.PurePosixPath(path.relative_to(root).as_posix())
            test = is_test_file(relative)
            lines = path.read_text(encoding="utf-8", errors="replace").splitlines()
            for number, line in enumerate(lines, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                target = match.group(1)
                if target.startswith(TEST_ONLY):
                    if not test:
                        yield f"{relative}:{number}: {target} is for tests only"
                    continue
                top = target.split("/", 1)[0]
                if "/" in target and top not in allowed:
                    yield f"{relative}:{number}: {folder} may not include {target}"


def main() -> int:
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parent.parent)
    found = list(problems(root.resolve()))
    for problem in found:
        print(problem, file=sys.stderr)
    if found:
        print(f"{len(found)} include(s) against the folder order", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
