"""The family-friendly stop list (stop_words.txt) and its matching rule.

Shared by make_dictionary.py, check_data.py and quality_report.py, so that
the dictionary, the shipped files and the report judge words the same way.
"""

import os
import re

STOP_FILE = os.path.join(os.path.dirname(os.path.abspath(__file__)),
                         'stop_words.txt')

# Endings that make a form of a stopped word.
ENDINGS = ('', 's', 'es', 'd', 'ed', 'er', 'ers', 'ing', 'ings', 'ist',
           'ists', 'ism', 'y', 'ly', 'ish', 'ous', 'ful')


def load_stop_words(path=STOP_FILE):
    words = set()
    with open(path, encoding='ascii') as f:
        for line in f:
            line = line.strip().lower()
            if line and not line.startswith('#'):
                words.add(line)
    return words


def _stems(token):
    """Every word that the token could be a form of."""
    stems = {token}
    for ending in ENDINGS[1:]:
        if token.endswith(ending) and len(token) > len(ending) + 1:
            base = token[:-len(ending)]
            if ending == 'd':                        # raped, not ward
                if base.endswith('e'):
                    stems.add(base)
                continue
            stems.add(base)
            if ending[0] in 'aeiou':
                stems.add(base + 'e')                # cremating, rapist
            if len(base) > 2 and base[-1] == base[-2]:
                stems.add(base[:-1])                 # stabbing, robber
            if base.endswith('i'):
                stems.add(base[:-1] + 'y')           # bullied
    return stems


def stop_hit(text, stop_words):
    """The stop word that the text holds, or None."""
    tokens = re.findall(r"[a-z]+", text.lower())
    for a, b in zip(tokens, tokens[1:]):
        if a + ' ' + b in stop_words:
            return a + ' ' + b
    for token in tokens:
        found = _stems(token) & stop_words
        if found:
            return min(found)
    return None
