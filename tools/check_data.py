#!/usr/bin/env python3
"""Check Vorbix's shipped data files against the rules the generator relies on.

Usage:
    python3 tools/check_data.py [DATA_DIR]       (default: data)

Checks vorbgen.dat (the word file), vorbgen.sen (the template file) and
Vorbgen.Dct (the dictionary).  Prints a short summary of each file and
every problem found; exits with status 1 if there is any problem.
"""

import collections
import os
import re
import shutil
import subprocess
import sys

from stop_list import load_stop_words, stop_hit
import vorbix_formats as vf
from vorbix_formats import FORMS, KEYWORDS, MAX_ENTRY, VARIABLES

# ---------------------------------------------------------------- word file

MIN_FILL = 0.8
MIN_MARKED = 30
MAX_SELF = 0.05

# What each marker draws; used to spot entries that draw from their own
# section.
MARKERS = {k.marker: k.draws for k in vf.PHRASE_KINDS}
# Characters that would look odd or change capitals in the output.
AVOID_IN_ENTRIES = set('-,.;:"')
# Sections whose entries may stand after a "!" or "." in the middle of a
# text line, where nothing capitalises them: they carry their own capital.
CAPITALISED_SECTIONS = ('NAME', 'SNOUN', 'EXCLAM')
CAPITALISED = {s.name: s.marker for s in vf.SECTIONS
               if s.name in CAPITALISED_SECTIONS}

# ------------------------------------------------------------ template file

MIN_TEMPLATES = 80
MIN_KEYWORDS = 10
TYPICAL_VALUE = 25          # characters a drawn value usually takes
MAX_TEXT_LINE = 200
MAX_SEN_BYTES = 60 * 1024

# --------------------------------------------------------------- dictionary

DCT_BITS = vf.DICTIONARY_BITS
DCT_ALL_BITS = sum(bit for bit, _ in DCT_BITS)
DCT_SNOUN = vf.DICTIONARY_BIT['SNOUN']
# A refresh fills each table of the word file with words drawn from the
# dictionary; with at least three times the table's room in a category,
# every refresh gives a fresh vocabulary instead of the same words.
DCT_ROOMS = 3
DCT_MIN = {label: DCT_ROOMS * vf.CAPACITY[label] for _, label in DCT_BITS}
DCT_WINDOW = vf.DICTIONARY_WINDOW
DCT_MAX_BYTES = 1536 * 1024
DCT_FORBIDDEN = vf.MARKUP | set('0123456789')


class Report:
    def __init__(self):
        self.problems = []

    def fail(self, where, text):
        self.problems.append('%s: %s' % (where, text))


def read_lines(path, report):
    """The file's lines without their CR LF; complains about other ends."""
    with open(path, 'rb') as f:
        raw = f.read()
    name = os.path.basename(path)
    if raw and not raw.endswith(b'\r\n'):
        report.fail(name, 'last line does not end in CR LF')
    parts = raw.split(b'\r\n')
    if parts and parts[-1] == b'':
        parts.pop()
    for n, part in enumerate(parts, 1):
        if b'\n' in part or b'\r' in part:
            report.fail('%s:%d' % (name, n), 'line end is not CR LF')
    try:
        return [p.decode('ascii') for p in parts], len(raw)
    except UnicodeDecodeError:
        report.fail(name, 'not plain ASCII')
        return [p.decode('latin-1') for p in parts], len(raw)


def content_lines(lines, name):
    """(where, text) of each line that is neither blank nor a comment, blanks stripped."""
    for n, line in enumerate(lines, 1):
        item = line.strip()
        if item and not item.startswith(';'):
            yield '%s:%d' % (name, n), item


def check_word_file(path, report):
    lines, _ = read_lines(path, report)
    name = os.path.basename(path)
    order = vf.SECTION_NAMES
    entries = collections.OrderedDict()
    current = None
    seen_end = False
    for where, item in content_lines(lines, name):
        if seen_end:
            report.fail(where, 'text after :END')
            break
        if item.startswith(':'):
            header = item[1:].upper()
            if header == vf.END:
                seen_end = True
                continue
            expected = order[len(entries)] if len(entries) < len(order) \
                else None
            if header != expected:
                report.fail(where, 'section %s where %s was expected'
                            % (item, expected))
            entries[header] = []
            current = header
            continue
        if current is None:
            report.fail(where, 'word before the first section')
            continue
        entries[current].append((where, item))
    if not seen_end:
        report.fail(name, 'no :END line')

    marked = 0
    summary = []
    for section, capacity in ((s.name, s.capacity) for s in vf.SECTIONS):
        items = entries.get(section, [])
        summary.append('%s %d/%d' % (section, len(items), capacity))
        if len(items) > capacity:
            report.fail(name, '%s has %d entries, room for %d'
                        % (section, len(items), capacity))
        if len(items) < MIN_FILL * capacity:
            report.fail(name, '%s has %d entries, under %d%% of %d'
                        % (section, len(items), MIN_FILL * 100, capacity))
        seen = {}
        own = 0
        for where, item in items:
            if len(item) > MAX_ENTRY:
                report.fail(where, '"%s" is longer than %d characters'
                            % (item, MAX_ENTRY))
            if item.lower() in seen:
                report.fail(where, '"%s" repeats %s' % (item, seen[item.lower()]))
            seen[item.lower()] = where
            bad = set(item) & AVOID_IN_ENTRIES
            if bad:
                report.fail(where, '"%s" holds %s' % (item, ''.join(sorted(bad))))
            if section in CAPITALISED and not (
                    item[0].isupper() or item[0] in CAPITALISED.values()):
                report.fail(where, '"%s" does not start with a capital' % item)
            if section == 'NOUN' and ' of ' in item:
                report.fail(where, '"%s" does not end in its main noun, so '
                            'its plural comes out wrong' % item)
            if item.isdigit():
                report.fail(where, '"%s" is only digits' % item)
            for i, c in enumerate(item):
                if c == '[' and (i + 1 >= len(item) or
                                 item[i + 1] not in MARKERS):
                    report.fail(where, '"[" not before a marker in "%s"' % item)
            used = [c for c in item if c in MARKERS]
            if used:
                marked += 1
                if any(section in MARKERS[c] for c in used):
                    own += 1
        if items and own > MAX_SELF * len(items):
            report.fail(name, '%s: %d entries draw from their own section'
                        % (section, own))
    if marked < MIN_MARKED:
        report.fail(name, 'only %d entries use markers' % marked)
    print('%s: %s; %d entries with markers' % (name, ', '.join(summary), marked))


TEMPLATE_END = re.compile(r'[.!?]$')
# Mid-line sentence punctuation followed by something that may begin with
# a small letter: only the start of a text line gets a capital.
# After a closing quotation mark a small letter is right ("Rats!" cried
# Bob), but a drawn value must still carry its own capital.
SMALL_AFTER_STOP = re.compile(r'[.!?] +(?=[a-z\[@#$%&*])|[.!?]" +(?=[\[@#$%&*])')
CAPITALISED_KEYWORDS = {k.keyword for k in vf.PHRASE_KINDS
                        if k.marker in CAPITALISED.values()}


def check_template_file(path, report):
    lines, size = read_lines(path, report)
    name = os.path.basename(path)
    if size >= MAX_SEN_BYTES:
        report.fail(name, '%d bytes, too big' % size)
    templates = []          # (where, defined, text lines)
    keywords = collections.Counter()
    used_vars = set()
    seen_end = False
    current = None
    for where, item in content_lines(lines, name):
        if item.upper() == ':' + vf.END:
            seen_end = True
            break
        if item.upper().startswith(':DO-'):
            report.fail(where, 'a ":DO-" line forces one template')
            continue
        if item.startswith('-'):
            current = {'where': where, 'defined': set(), 'text': [],
                       'keyword': {}}
            templates.append(current)
            continue
        if current is None:
            report.fail(where, 'text before the first template')
            continue
        m = re.match(r'^:(.)=(.*)$', item)
        if item.startswith(':'):
            if not m or m.group(1) not in VARIABLES:
                report.fail(where, 'unknown definition "%s"' % item)
                continue
            if m.group(2) not in KEYWORDS:
                report.fail(where, 'unknown keyword "%s"' % m.group(2))
            keywords[m.group(2)] += 1
            current['defined'].add(m.group(1))
            current['keyword'][m.group(1)] = m.group(2)
            continue
        for i, c in enumerate(item):
            if c in VARIABLES:
                used_vars.add(c)
                if c not in current['defined']:
                    report.fail(where, '%s used before it is defined' % c)
            if c == '[' and (i + 1 >= len(item) or
                             item[i + 1] not in VARIABLES):
                report.fail(where, '"[" not before a variable')
        for m in SMALL_AFTER_STOP.finditer(item):
            after = item[m.end()]
            if current['keyword'].get(after) not in CAPITALISED_KEYWORDS:
                report.fail(where, 'small letter possible after "%s" in the '
                            'middle of a line; start a new text line there'
                            % m.group(0).strip())
        if item[-1] in ',-':
            report.fail(where, 'text line ends in "%s", which capitalises '
                        'the next line' % item[-1])
        width = len(item) + sum(TYPICAL_VALUE - 1 for c in item
                                if c in VARIABLES)
        if width > MAX_TEXT_LINE:
            report.fail(where, 'text line of about %d characters' % width)
        current['text'].append(item)
    if not seen_end:
        report.fail(name, 'no :END line')
    for t in templates:
        if not t['text']:
            report.fail(t['where'], 'template without text')
        elif not TEMPLATE_END.search(t['text'][-1]):
            report.fail(t['where'], 'template does not end in . ! or ? '
                        '(the next quote would start with a small letter)')
    if len(templates) < MIN_TEMPLATES:
        report.fail(name, 'only %d templates' % len(templates))
    if len(keywords) < MIN_KEYWORDS:
        report.fail(name, 'only %d keywords used' % len(keywords))
    missing = set(VARIABLES) - used_vars
    if missing:
        report.fail(name, 'variables never used: %s' % ''.join(sorted(missing)))
    print('%s: %d templates, %d bytes, keywords %s'
          % (name, len(templates), size,
             ' '.join('%s:%d' % kv for kv in sorted(keywords.items()))))


def check_dictionary(path, report):
    lines, size = read_lines(path, report)
    name = os.path.basename(path)
    if size > DCT_MAX_BYTES:
        report.fail(name, '%d bytes, too big' % size)
    counts = collections.Counter()
    window_letters = {bit: collections.Counter() for bit, _ in DCT_BITS}
    words = {}
    line_re = re.compile(r'^(\d+) (\S.*)$')
    for n, line in enumerate(lines, 1):
        where = '%s:%d' % (name, n)
        if not line.strip():
            continue
        m = line_re.match(line)
        if not m:
            report.fail(where, 'not "mask word": %r' % line)
            continue
        mask, word = int(m.group(1)), m.group(2).strip()
        if not 1 <= mask <= DCT_ALL_BITS:
            report.fail(where, 'mask %d out of range' % mask)
        if len(word) > MAX_ENTRY:
            report.fail(where, '"%s" is longer than %d' % (word, MAX_ENTRY))
        if set(word) & DCT_FORBIDDEN:
            report.fail(where, '"%s" holds a marker or digit' % word)
        if mask & DCT_SNOUN and (mask != DCT_SNOUN or not word[0].isupper()):
            report.fail(where, '"%s": an exclamation noun stands alone and '
                        'starts with a capital' % word)
        if word[0] in ';:':
            report.fail(where, '"%s" starts with %s' % (word, word[0]))
        if word in words:
            report.fail(where, '"%s" repeats line %d' % (word, words[word]))
        words[word] = n
        for bit, _ in DCT_BITS:
            if mask & bit:
                counts[bit] += 1
                if counts[bit] <= DCT_WINDOW:
                    window_letters[bit][word[0]] += 1
    for bit, label in DCT_BITS:
        if counts[bit] > DCT_WINDOW:
            report.fail(name, '%s has %d words; the chooser never offers '
                        'those after the first %d'
                        % (label, counts[bit], DCT_WINDOW))
        if counts[bit] < DCT_MIN[label]:
            report.fail(name, '%s has %d words, under %d'
                        % (label, counts[bit], DCT_MIN[label]))
        letters = window_letters[bit]
        if letters and len(letters) < 15:
            report.fail(name, 'the first %d %s words start with only %d '
                        'letters: the file looks sorted'
                        % (DCT_WINDOW, label, len(letters)))
    print('%s: %d lines, %d bytes; %s' % (
        name, len(lines), size,
        ', '.join('%s %d' % (label, counts[bit]) for bit, label in DCT_BITS)))


def check_with_vorbcheck(data_dir, report):
    """The format rules, as the programs read the files: vorbcheck uses their loaders."""
    here = os.path.dirname(os.path.abspath(__file__))
    program = (os.environ.get('VORBCHECK') or shutil.which('vorbcheck')
               or os.path.join(here, '..', 'build', 'bin', 'vorbcheck'))
    if not os.path.exists(program):
        print('vorbcheck not found (build it, or set VORBCHECK): format rules skipped')
        return
    run = subprocess.run([program, os.path.join(data_dir, 'vorbgen.dat'),
                          os.path.join(data_dir, 'vorbgen.sen')],
                         capture_output=True, text=True)
    for line in run.stdout.splitlines():
        if re.match(r'.*:\d+: ', line):
            report.fail('vorbcheck', line)
    if run.returncode != 0 and not re.search(r':\d+: ', run.stdout):
        report.fail('vorbcheck', (run.stdout + run.stderr).strip())


# ------------------------------------------------------ quality of the words
#
# Rules about what readers see: every form the generator makes of an entry
# by its own rules is a real word of the word list, adverbs can end a
# clause, -ing phrases do not end in a particle, and nothing is on the stop
# list.  They need the large American word list of the Debian package
# wamerican-large, the list the dictionary's -ly and -ness forms are judged
# by (the huge one holds nearly any word and judges nothing); without it
# only the stop list is checked.  COMMON_LIST,
# the small size (wamerican-small), holds the common words: the dictionary's
# words are taken from it, and the quality report counts the quote words
# outside it as rare.

WORD_LIST = '/usr/share/dict/american-english-large'
COMMON_LIST = '/usr/share/dict/american-english-small'
# Adverbs that cannot stand at the end of a clause.
NOT_CLAUSE_ENDING = {'not', 'very', 'even', 'quite', 'none', 'per se',
                     'only', 'just', 'too', 'so', 'also', 'rather'}
# A PVERB ending in one of these meets the template's own preposition
# ("sleeping in in the").
PARTICLES = {'in', 'up', 'out', 'on', 'off', 'down', 'over', 'away', 'back',
             'around', 'about', 'by', 'through', 'at', 'to', 'into'}


def read_word_list(path=WORD_LIST):
    """The words of a word list, lower-cased; None when it is not there."""
    if not os.path.exists(path):
        return None
    with open(path, encoding='utf-8', errors='replace') as f:
        return {w.strip().lower() for w in f if w.strip()}


def non_words(text, real_words, allowed=frozenset()):
    """The words of a text that are neither in the word list nor allowed."""
    found = []
    for token in re.findall(r"[A-Za-z]+(?:'[A-Za-z]+)?", text):
        low = token.lower()
        if low.endswith("'s"):
            low = low[:-2]
        if low not in real_words and low not in allowed:
            found.append(token)
    return found


def made_forms(category, entry):
    """The entry and the forms the generator makes of it, or None when it
    makes none: the category has no forms, or the entry holds markers and
    is built when drawn."""
    if category not in FORMS or set(entry) & vf.MARKUP:
        return None
    return FORMS[category](entry)


def form_faults(category, entry, real_words, with_entry=True):
    """The forms of an entry that are not words (entries with markers are
    not judged here).  The entry itself is judged too unless with_entry is
    false: the hand-made word file may hold names and words of its own
    ("Kapow", "lickety split")."""
    forms = made_forms(category, entry)
    if forms is None:
        return []
    faults = []
    for form in forms if with_entry else forms[1:]:
        faults += non_words(form, real_words)
    return faults


def usage_fault(category, entry):
    """A rule about where the entry stands that it breaks, or None."""
    words = entry.lower().split()
    if not words:
        return None
    if category == 'ADVERB' and entry.lower() in NOT_CLAUSE_ENDING:
        return 'cannot end a clause'
    if category == 'PVERB' and words[-1] in PARTICLES:
        return 'ends in "%s", which a template may repeat' % words[-1]
    if category == 'EXCLAM' and entry.endswith('!'):
        return 'ends in "!", which the generator adds'
    return None


def stop_hits(category, entry, stop_words):
    """The stop word that the entry or a form the generator makes of it
    holds ("ail" gives "ailing"), or None."""
    for form in made_forms(category, entry) or [entry]:
        hit = stop_hit(form, stop_words)
        if hit:
            return hit
    return None


def check_word_quality(where, category, entry, real_words, stop_words,
                       report, with_entry=True):
    """Every quality rule for one entry of the word file or dictionary."""
    hit = stop_hits(category, entry, stop_words)
    if hit:
        report.fail(where, '"%s" holds "%s" of the stop list' % (entry, hit))
    fault = usage_fault(category, entry)
    if fault:
        report.fail(where, '%s "%s" %s' % (category, entry, fault))
    if real_words is not None:
        bad = form_faults(category, entry, real_words, with_entry)
        if bad:
            report.fail(where, '%s "%s" gives non-words: %s'
                        % (category, entry, ', '.join(bad)))


def check_template_quality(where, line, stop_words, report):
    hit = stop_hit(line, stop_words)
    if hit:
        report.fail(where, 'holds "%s" of the stop list' % hit)


def word_file_sections(lines, name):
    """(where, section, entry) of every entry of a word file."""
    current = None
    for where, item in content_lines(lines, name):
        if item.startswith(':'):
            current = item[1:].upper()
            if current == vf.END:
                return
            continue
        if current:
            yield where, current, item


def dictionary_window(lines, name):
    """(where, category, word) of every entry the chooser can reach: the
    first DCT_WINDOW candidates of each category."""
    seen = collections.Counter()
    for n, line in enumerate(lines, 1):
        mask, _, word = line.strip().partition(' ')
        if not mask.isdigit():
            continue
        for bit, label in DCT_BITS:
            if int(mask) & bit and seen[bit] < DCT_WINDOW:
                seen[bit] += 1
                yield '%s:%d' % (name, n), label, word.strip()


def check_quality(data_dir, report, real_words, stop_words):
    paths = {n: os.path.join(data_dir, n)
             for n in ('vorbgen.dat', 'vorbgen.sen', 'Vorbgen.Dct')}
    quiet = Report()        # format problems are told by the other checks
    if os.path.exists(paths['vorbgen.dat']):
        lines, _ = read_lines(paths['vorbgen.dat'], quiet)
        for where, section, entry in word_file_sections(lines, 'vorbgen.dat'):
            check_word_quality(where, section, entry, real_words, stop_words,
                               report, with_entry=False)
    if os.path.exists(paths['vorbgen.sen']):
        lines, _ = read_lines(paths['vorbgen.sen'], quiet)
        for where, item in content_lines(lines, 'vorbgen.sen'):
            check_template_quality(where, item, stop_words, report)
    if os.path.exists(paths['Vorbgen.Dct']):
        lines, _ = read_lines(paths['Vorbgen.Dct'], quiet)
        for where, label, word in dictionary_window(lines, 'Vorbgen.Dct'):
            check_word_quality(where, label, word, real_words, stop_words,
                               report)
    if real_words is None:
        print('quality: no word list at %s, forms not judged' % WORD_LIST)


def main(argv):
    data_dir = argv[1] if len(argv) > 1 else 'data'
    report = Report()
    checks = [('vorbgen.dat', check_word_file),
              ('vorbgen.sen', check_template_file),
              ('Vorbgen.Dct', check_dictionary)]
    for file_name, check in checks:
        path = os.path.join(data_dir, file_name)
        if not os.path.exists(path):
            report.fail(file_name, 'missing')
            continue
        check(path, report)
    check_with_vorbcheck(data_dir, report)
    check_quality(data_dir, report, read_word_list(), load_stop_words())
    for p in report.problems:
        print('PROBLEM ' + p)
    print('%d problem(s)' % len(report.problems))
    return 1 if report.problems else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
