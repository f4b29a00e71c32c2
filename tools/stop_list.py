"""The family-friendly stop list (stop_words.txt) and its matching rule.

Shared by make_dictionary.py, check_data.py and quality_report.py, so that
the dictionary, the shipped files and the report judge words the same way.

A word of a text is stopped when it and a word of the list share a stem:
both are taken back to every word they could be a form or a derivation of
("sniping", "snipers" and "sniper" all lead to "snipe"; "miscarrying" and
"miscarriage" to "miscarry"), so a listed word stops its forms, the words
derived from it and the words it is derived from.  A line "=word" of the
list stops only that word and its plain plural (crude words whose stems
are innocent: "butt", not "butter"); a line "+phrase" is a phrase that may
stand although it holds a stopped word ("pillow fight").
"""

import functools
import os
import re

STOP_FILE = os.path.join(os.path.dirname(os.path.abspath(__file__)),
                         'stop_words.txt')

# Judges which stems are words: the middle-sized American list (package
# wamerican), whose words are in use; the large one holds odd stems that
# join unrelated words ("pune" of "puny" and "punish").
WORD_LIST = '/usr/share/dict/american-english'

VOWELS = set('aeiou')
MIN_STEM = 3

# Endings that begin with a vowel: the base may have lost a final e
# ("cremating"), doubled its last consonant ("stabbing") or turned y
# into i ("bullied").  Longest first, so that "ation" is tried before "ion".
# Endings that make words of other meanings as often as not ("-al",
# "-ate", "-ive", "-est": "foal", "mutate", "arrive", "molest") are left
# out; the list names such words.
VOWEL_ENDINGS = ('ation', 'ings', 'ing', 'ers', 'er', 'ed', 'ists', 'ist',
                 'ism', 'ish', 'ious', 'ous', 'ion', 'y')
# Endings that begin with a consonant: the base stays as it is, but a
# final y turns into i ("sleazily", "happiness").
CONSONANT_ENDINGS = ('ness', 'ment', 'ful', 'less', 'ly', 's')


def _short_cvc(base):
    """One syllable ending in a single vowel and a consonant ("stab",
    "snip"): such a word doubles its last letter before a vowel ending, so
    "sniper" is no form of "snip"."""
    if len(base) < 2 or base[-1] in VOWELS or base[-1] in 'wxy':
        return False
    groups = re.findall(r'[aeiouy]+', base[1:]) + (
        [base[0]] if base[0] in VOWELS else [])
    return len(groups) == 1 and len(groups[0]) == 1 and base[-2] in VOWELS


def _one_step(token):
    """The words that the token could be made from by one ending."""
    found = set()
    if token.endswith('men') and len(token) > 4:
        found.add(token[:-3] + 'man')                # marksmen
    if token.endswith('ying') and len(token) <= 5:
        found.add(token[:-4] + 'ie')                 # dying, lying
    if token.endswith('iage'):
        found.add(token[:-4] + 'y')                  # miscarriage, marriage
    if token.endswith('d') and token[-2:-1] == 'e':
        found.add(token[:-1])                        # raped, cremated
    if token.endswith('es') and token[:-2].endswith(
            ('s', 'x', 'z', 'ch', 'sh', 'o')):
        found.add(token[:-2])                        # lashes, tomatoes
    for ending in CONSONANT_ENDINGS:
        if not token.endswith(ending):
            continue
        base = token[:-len(ending)]
        if ending == 's' and base.endswith(('s', 'u', 'i')):
            continue                                 # glass, virus, axis
        if base.endswith('i'):
            found.add(base[:-1] + 'y')               # happiness, bullies
        else:
            found.add(base)
    for ending in VOWEL_ENDINGS:
        if not token.endswith(ending):
            continue
        base = token[:-len(ending)]
        if len(base) < 2:
            continue
        found.add(base + 'e')                        # cremating, sniper
        if base.endswith('i'):
            found.add(base[:-1] + 'y')               # bullied, sleazier
        if len(base) > 2 and base[-1] == base[-2] and base[-1] not in VOWELS:
            found.add(base[:-1])                     # stabbing, robber
            found.add(base)                          # killing, hissing
        elif not _short_cvc(base) and not base.endswith('i'):
            found.add(base)                          # shooting, ulcerate
    # A stem of three letters has a vowel among its first two ("ill",
    # "war", "gun"), not "ste" of "steal" and "stable".
    return {w for w in found if len(w) > MIN_STEM or
            len(w) == MIN_STEM and set(w[:2]) & VOWELS}


@functools.lru_cache(maxsize=None)
def _real_words():
    """The words of the large American list, or None without it."""
    if not os.path.exists(WORD_LIST):
        return None
    with open(WORD_LIST, encoding='utf-8', errors='replace') as f:
        return frozenset(w.strip().lower() for w in f if w.strip())


@functools.lru_cache(maxsize=None)
def stems(token):
    """The token and every word it could be a form or a derivation of,
    three endings deep ("ulcerations", "ulceration", "ulcerate", "ulcer").
    With the word list at hand only real words count as stems, and only
    through them does the search go on, so that two unrelated words never
    meet at a made-up stem ("salivate" and "sale" at "salive")."""
    real = _real_words()
    found = {token}
    todo = {token}
    for _ in range(3):
        todo = {b for t in todo for b in _one_step(t)
                if real is None or b in real} - found
        found |= todo
    return frozenset(found)


class StopList:
    """The words of the list, indexed by their stems."""

    def __init__(self, words=(), exact=(), allowed=()):
        self.words = set(words)
        self.exact = set(exact)
        self.allowed = sorted(set(allowed), key=len, reverse=True)
        self.phrases = {w for w in self.words | self.exact if ' ' in w}
        # Without the word list a made-up stem could join two unrelated
        # words, so a word then stops only its own forms and derivations.
        both_ways = _real_words() is not None
        self.by_stem = {}
        for word in sorted(self.words - self.phrases):
            for stem in stems(word) if both_ways else (word,):
                self.by_stem.setdefault(stem, word)

    def __contains__(self, word):
        return word in self.words or word in self.exact

    def __iter__(self):
        return iter(sorted(self.words | self.exact))

    def __len__(self):
        return len(self.words | self.exact)


def load_stop_words(path=STOP_FILE):
    words, exact, allowed = set(), set(), set()
    with open(path, encoding='ascii') as f:
        for line in f:
            line = ' '.join(line.strip().lower().split())
            if not line or line.startswith('#'):
                continue
            if line.startswith('='):
                exact.add(line[1:].strip())
            elif line.startswith('+'):
                allowed.add(line[1:].strip())
            else:
                words.add(line)
    return StopList(words, exact, allowed)


def _as_stop_list(stop_words):
    if isinstance(stop_words, StopList):
        return stop_words
    return StopList(stop_words)


def _without_allowed(tokens, allowed):
    """The tokens with every allowed phrase, in any form of its last word
    ("pillow fights"), put out of reach as ";"."""
    tokens = list(tokens)
    for phrase in allowed:
        words = phrase.split()
        n = len(words)
        for i in range(len(tokens) - n + 1):
            if tokens[i:i + n - 1] == words[:-1] and \
                    words[-1] in stems(tokens[i + n - 1]):
                tokens[i:i + n] = [';'] * n
    return tokens


def stop_hit(text, stop_words):
    """The stop word that the text holds, or None."""
    stops = _as_stop_list(stop_words)
    tokens = _without_allowed(re.findall(r'[a-z]+', text.lower()),
                              stops.allowed)
    for a, b in zip(tokens, tokens[1:]):
        for pair in {a + ' ' + b} | {a + ' ' + s for s in stems(b)}:
            if pair in stops.phrases:
                return pair
    for token in tokens:
        if token == ';':
            continue
        for plain in (token, token[:-1] if token.endswith('s') else token):
            if plain in stops.exact:
                return plain
        found = [stops.by_stem[s] for s in stems(token) if s in stops.by_stem]
        if found:
            return min(found)
    return None
