#!/usr/bin/env python3
"""What users read: a report on the words of Vorbix's quotes.

Usage:
    python3 tools/quality_report.py [BUILD_DIR]     (default: build)

Needs a build (the programs in BUILD_DIR/bin; a build without tests
serves, `cmake -S . -B build-run -DVORBIX_TESTS=OFF`) and the American word lists
of the Debian packages wamerican-large (the non-word measure: the same list
that judges the dictionary's -ly and -ness forms) and wamerican-small (the
common words).  It reports:

  * non-words per 100 quotes, for the shipped word file (/Q1000) and for
    five vocabularies that vorbsift refreshed from the dictionary (/Q1000
    each).  A word of a quote is a non-word when it is neither in the word
    list (ignoring case, "'s" taken off) nor one of the words written in
    the word file or the template file in use: those hold names and coined
    words on purpose ("Kapow", "Zorbulon"), while the generator's own forms
    ("violetly") are never written there.  The refreshed runs use the
    "-scripted" programs with VORBIX_CLOCK, so they are reproducible;
  * beside it, the rarity: the share of the quotes' words that are not in
    the small list of common words, only the template file's own words
    left out (the word file's names and coined words count as rare);
  * per refilled category, the share of dictionary entries that the
    chooser can reach (the first 2970 candidates) whose forms by the
    generator's rules are real words;
  * every hit of the stop list (matched by stem, tools/stop_list.py) in
    the shipped word and template files, among reachable dictionary
    entries and the forms the generator makes of them, and in the words
    of the quotes above;
  * how often the most frequent three-word opening appears in a /Q2000
    run: with a clock that stands still (the batch test of the end-to-end
    test program, when the build has tests) and, three times, with the
    real clock.
"""

import collections
import json
import os
import re
import subprocess
import sys
import shutil
import tempfile

import check_data as cd
from stop_list import load_stop_words, stop_hit
import vorbix_formats as vf

QUOTE_HEADER = 'Your Blurbit: (v4.31)\r\n'
REFRESH_CLOCKS = (1111, 2222222, 3333333, 5555555, 7777777)


def run(program, args, cwd, clock=None):
    env = dict(os.environ)
    if clock is not None:
        env['VORBIX_CLOCK'] = str(clock)
    out = subprocess.run([program] + args, cwd=cwd, env=env,
                         capture_output=True, check=True).stdout
    return out.decode('latin-1')


def quotes_of(output):
    parts = output.split(QUOTE_HEADER)[1:]
    return [' '.join(p.split()) for p in parts]


def file_words(*paths):
    """The words written in a word file or template file."""
    words = set()
    for path in paths:
        with open(path, encoding='latin-1') as f:
            for line in f:
                if not line.startswith((';', ':', '-')):
                    words.update(w.lower() for w in
                                 re.findall(r"[A-Za-z]+", line))
    return words


def quote_stop_hits(output, stops):
    """The stop words that the quotes of an output hold."""
    hits = collections.Counter()
    for q in quotes_of(output):
        hit = stop_hit(q, stops)
        if hit:
            hits[hit] += 1
    return hits


def non_word_rate(output, real, allowed):
    quotes = quotes_of(output)
    bad = collections.Counter()
    for q in quotes:
        bad.update(cd.non_words(q, real, allowed))
    return 100.0 * sum(bad.values()) / max(len(quotes), 1), bad


def rarity(output, common, allowed):
    """The share of the quotes' words that are not common words."""
    words = rare = 0
    for q in quotes_of(output):
        words += len(cd.non_words(q, frozenset(), frozenset()))
        rare += len(cd.non_words(q, common, allowed))
    return 100.0 * rare / max(words, 1)


def most_frequent_opening(output):
    openings = collections.Counter(' '.join(q.split()[:3])
                                   for q in quotes_of(output))
    return openings.most_common(1)[0] if openings else ('', 0)


def frozen_clock_opening(build):
    """The figures of the batch test, or None for a build without tests."""
    test = os.path.join(build, 'tests', 'e2e_tests')
    if not os.path.exists(test):
        return None
    with tempfile.TemporaryDirectory() as tmp:
        result = os.path.join(tmp, 'result.json')
        subprocess.run([test, '--gtest_filter=BatchRepeatsTest.*',
                        '--gtest_output=json:' + result],
                       capture_output=True)
        with open(result) as f:
            tests = json.load(f)['testsuites'][0]['testsuite']
        test = tests[0]
        return (int(test['shippedMostFrequentOpening']),
                int(test['mostFrequentOpening']), int(test['distinctQuotes']))


def main(argv):
    build = os.path.abspath(argv[1] if len(argv) > 1 else 'build')
    bindir = os.path.join(build, 'bin')
    real = cd.read_word_list()
    if real is None:
        print('no word list at %s: apt-get install wamerican-large'
              % cd.WORD_LIST)
        return 1
    common = cd.read_word_list(cd.COMMON_LIST)
    if common is None:
        print('no word list at %s: apt-get install wamerican-small'
              % cd.COMMON_LIST)
        return 1
    stops = load_stop_words()
    data = os.path.join(bindir, 'vorbgen.dat')
    templates = os.path.join(bindir, 'vorbgen.sen')

    print('Non-words per 100 quotes, rare words in %, the most frequent '
          'non-words')
    out = run(os.path.join(bindir, 'vorbgen-scripted'), ['/Q1000'], bindir,
              4242)
    quote_hits = quote_stop_hits(out, stops)
    allowed = file_words(data, templates)
    rate, bad = non_word_rate(out, real, allowed)
    print('  shipped word file   %5.2f  %4.1f%%  %s' % (
        rate, rarity(out, common, file_words(templates)),
        ' '.join(w for w, _ in bad.most_common(8))))
    with tempfile.TemporaryDirectory() as tmp:
        for name in ('vorbgen-scripted', 'vorbsift-scripted', 'vorbgen.dat',
                     'vorbgen.sen', 'Vorbgen.Dct'):
            shutil.copy2(os.path.join(bindir, name), os.path.join(tmp, name))
        for n, clock in enumerate(REFRESH_CLOCKS, 1):
            target = 'refresh%d.dat' % n
            run(os.path.join(tmp, 'vorbsift-scripted'), [target], tmp, clock)
            out = run(os.path.join(tmp, 'vorbgen-scripted'),
                      ['/W:' + target, '/Q1000'], tmp, clock + 17)
            quote_hits += quote_stop_hits(out, stops)
            allowed = file_words(os.path.join(tmp, target), templates)
            rate, bad = non_word_rate(out, real, allowed)
            print('  refreshed %d         %5.2f  %4.1f%%  %s' % (
                n, rate, rarity(out, common, file_words(templates)),
                ' '.join(w for w, _ in bad.most_common(8))))

    print('Reachable dictionary entries with real-word forms')
    lines, _ = cd.read_lines(os.path.join(bindir, 'Vorbgen.Dct'),
                             cd.Report())
    total, good = collections.Counter(), collections.Counter()
    hits = []
    for where, label, word in cd.dictionary_window(lines, 'Vorbgen.Dct'):
        total[label] += 1
        if not cd.form_faults(label, word, real):
            good[label] += 1
        hit = cd.stop_hits(label, word, stops)
        if hit:
            hits.append('%s %s (%s)' % (where, word, hit))
    for _, label in vf.DICTIONARY_BITS:
        print('  %-9s %5.1f%% of %d' % (
            label, 100.0 * good[label] / max(total[label], 1), total[label]))

    report = cd.Report()
    for where, section, entry in cd.word_file_sections(
            cd.read_lines(data, cd.Report())[0], 'vorbgen.dat'):
        hit = cd.stop_hits(section, entry, stops)
        if hit:
            report.fail(where, '%s (%s)' % (entry, hit))
    for where, item in cd.content_lines(
            cd.read_lines(templates, cd.Report())[0], 'vorbgen.sen'):
        if stop_hit(item, stops):
            report.fail(where, item)
    hits += report.problems
    print('Stop-list hits (by stem, forms included): %d  %s'
          % (len(hits), ' | '.join(hits[:10])))
    print('  in the words of the 6000 quotes above: %d  %s' % (
        sum(quote_hits.values()),
        ' '.join('%s:%d' % kv for kv in quote_hits.most_common(10))))

    print('Most frequent opening of /Q2000')
    frozen = frozen_clock_opening(build)
    if frozen is None:
        print('  clock standing still   (a build without tests: not measured)')
    else:
        print('  clock standing still   %d  (fixed test files: %d, %d '
              'different quotes)' % frozen)
    for n in range(3):
        opening, count = most_frequent_opening(
            run(os.path.join(bindir, 'vorbgen'), ['/Q2000'], bindir))
        print('  real clock, run %d      %d  "%s"' % (n + 1, count, opening))
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
