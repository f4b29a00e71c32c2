"""What the data tools know of Vorbix's file formats, in one place.

The word file's sections with their rooms and dictionary bits, the markers
of word entries and the keywords of template definitions with what each
draws, the template variables, and the word forms the generator makes of
an entry (plural, -s, -ing, -ly, -ness).  The programs hold the same in
lexicon/word_categories.h, sentences/phrase_kinds.h and
lexicon/word_forms.cpp; vorbix_formats_test.py fails when the two disagree.

A new category is a row of SECTIONS (and of the C++ table), a phrase kind
for its marker, and, when the dictionary serves it, its forms in FORMS.
"""

import collections

# A section of the word file: its name (the header without the colon), the
# generator's room for its words, the mask bit of the dictionary's words
# for it (0 when the dictionary has none) and the marker of a word entry
# that asks for one of its words.
Section = collections.namedtuple('Section', 'name capacity dictionary_bit marker')

# The sections in the order the word file holds them.
SECTIONS = (
    Section('PREP', 50, 0, '~'),
    Section('PLACE', 50, 0, '|'),
    Section('NOUN', 400, 1, '%'),
    Section('PLURAL', 200, 2, '@'),
    Section('ADJECTIVE', 300, 16, '^'),
    Section('ADVERB', 300, 8, '$'),
    Section('NAME', 80, 0, '&'),
    Section('VERB', 200, 4, '#'),
    Section('PVERB', 100, 32, '*'),
    Section('SNOUN', 50, 64, '+'),
    Section('EXCLAM', 50, 0, '!'),
    Section('TRANS', 50, 0, '?'),
)
SECTION_NAMES = tuple(s.name for s in SECTIONS)
CAPACITY = {s.name: s.capacity for s in SECTIONS}
END = 'END'      # the header that ends the word file and the template file

# The dictionary's categories in the order of their bits: (bit, section).
DICTIONARY_BITS = tuple(sorted((s.dictionary_bit, s.name) for s in SECTIONS
                               if s.dictionary_bit))
DICTIONARY_BIT = {name: bit for bit, name in DICTIONARY_BITS}
# The chooser offers only the first this many candidates of a category, in
# the order of the dictionary's lines.
DICTIONARY_WINDOW = 2970

# The longest word entry the generator keeps; it cuts longer ones.
MAX_ENTRY = 21

# A phrase that a word entry asks for with its marker and a template
# definition with its keyword: the section it names ('' when it draws from
# several) and every section its text draws from.
PhraseKind = collections.namedtuple('PhraseKind', 'marker keyword section draws')

# In the order in which the generator tests markers and keywords.
PHRASE_KINDS = (
    PhraseKind('%', 'NOUN', 'NOUN', {'NOUN'}),
    PhraseKind('~', 'PREP', 'PREP', {'PREP'}),
    PhraseKind('!', 'EXCLAM', 'EXCLAM', {'EXCLAM'}),
    PhraseKind('@', 'PLURAL', 'PLURAL', {'PLURAL'}),
    PhraseKind('#', 'VERB', 'VERB', {'VERB'}),
    PhraseKind('$', 'ADVERB', 'ADVERB', {'ADVERB'}),
    PhraseKind('^', 'ADJ', 'ADJECTIVE', {'ADJECTIVE'}),
    PhraseKind('&', 'NAME', 'NAME', {'NAME'}),
    PhraseKind('*', 'PVERB', 'PVERB', {'PVERB'}),
    PhraseKind('+', 'SNOUN', 'SNOUN', {'SNOUN'}),
    PhraseKind('|', 'PLACE', 'PLACE', {'PLACE'}),
    PhraseKind('?', 'TRANS', 'TRANS', {'TRANS'}),
    PhraseKind('<', 'OBJ', '', {'PLACE', 'NOUN'}),
    PhraseKind('{', 'NESS', 'ADJECTIVE', {'ADJECTIVE'}),
    PhraseKind('/', 'PHRASE', '', {'PREP'}),
    PhraseKind('(', 'PLVERB', 'VERB', {'VERB'}),
)
KIND_OF_MARKER = {k.marker: k for k in PHRASE_KINDS}
KIND_OF_KEYWORD = {k.keyword: k for k in PHRASE_KINDS}
MARKERS = ''.join(k.marker for k in PHRASE_KINDS)
KEYWORDS = frozenset(KIND_OF_KEYWORD)
# Characters of a word entry that the generator reads as markup: the
# markers and the "[" that asks for "a" or "an" before one.
MARKUP = frozenset(MARKERS + '[')

# The variables of a template, defined by ":X=KEYWORD" lines.
VARIABLES = '@#$%&*'


# ----------------------------------------------------------- word forms
#
# The generator's own rules, which look only at the last letters and
# ignore their case (the -ness rule alone takes a small y only).

def _ends_in_consonant_y(w):
    return w[-1:].upper() == 'Y' and (len(w) == 1 or w[-2].upper() not in 'AEIOU')


def plural(w):
    """+es after s, x, ch and sh; consonant + y gives ies; else +s."""
    if w.upper().endswith(('S', 'CH', 'SH', 'X')):
        return w + 'es'
    if _ends_in_consonant_y(w):
        return w[:-1] + 'ies'
    return w + 's'


def third_person(w):
    """Consonant + y gives ies; +es after s; else +s."""
    if _ends_in_consonant_y(w):
        return w[:-1] + 'ies'
    if w.upper().endswith('S'):
        return w + 'es'
    return w + 's'


def ing_form(w):
    """Blanks trimmed, a final e dropped, nothing doubled."""
    w = w.strip()
    return (w[:-1] if w[-1:] in ('e', 'E') else w) + 'ing'


def ly_form(w):
    return (w[:-1] + 'i' if w[-1:] in ('y', 'Y') else w) + 'ly'


def ness_form(w):
    return (w[:-1] + 'i' if w[-1:] == 'y' else w) + 'ness'


def with_article(w):
    """"a" or "an" by the first letter after the blanks."""
    first = w.strip()[:1].upper()
    return ('an ' if first and first in 'AEIOU' else 'a ') + w


# The forms the generator makes of an entry of each dictionary category.
FORMS = {
    'NOUN': lambda w: [w, plural(w)],
    'PLURAL': lambda w: [w],
    'VERB': lambda w: [w, third_person(w), ing_form(w)],
    'ADJECTIVE': lambda w: [w, ly_form(w), ness_form(w)],
    'ADVERB': lambda w: [w],
    'PVERB': lambda w: [w],
    'SNOUN': lambda w: [w],
}
