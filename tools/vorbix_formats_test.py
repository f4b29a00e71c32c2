#!/usr/bin/env python3
"""Holds the data tools' file formats (vorbix_formats.py) to the programs'.

Reads the C++ tables the programs are built from (the categories, the
phrase kinds, the template variables, the dictionary's window, the entry
length) and the cases of the word-form rules' own tests, and fails where the
Python module says otherwise.
"""

import os
import re
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, '..')
sys.path.insert(0, HERE)

import vorbix_formats as vf  # noqa: E402


def source(path):
    with open(os.path.join(ROOT, path), encoding='utf-8') as f:
        return f.read()


def rows(pattern, text, least):
    found = re.findall(pattern, text)
    if len(found) < least:
        raise AssertionError('%d rows of %r, at least %d expected: has the table '
                             'changed its shape?' % (len(found), pattern, least))
    return found


# {NOUN, ":NOUN", 400, 1, '%'}
CATEGORY_ROW = r"\{(\w+), \"(:\w+)\", (\d+), (\d+), '(.)'\}"
# {'%', "NOUN", NOUN, PhraseWords::kEntry, true, "noun", DrawNoun}
KIND_ROW = r"\{'(.)', \"(\w+)\", (\w+), PhraseWords::\w+, (?:true|false), \"[^\"]*\", \w+\}"


class CategoryTableTest(unittest.TestCase):
    def setUp(self):
        self.categories = rows(CATEGORY_ROW, source('lexicon/word_categories.h'), 12)
        self.section_of = {enum: header[1:] for enum, header, *_ in self.categories}
        self.section_of['NO_CATEGORY'] = ''

    def test_sections_rooms_bits_and_markers(self):
        cpp = [(header[1:], int(capacity), int(bit), marker)
               for _, header, capacity, bit, marker in self.categories]
        self.assertEqual([tuple(s) for s in vf.SECTIONS], cpp)

    def test_phrase_kinds_in_their_order(self):
        kinds = rows(KIND_ROW, source('sentences/phrase_kinds.h'), 16)
        cpp = [(marker, keyword, self.section_of[category])
               for marker, keyword, category in kinds]
        self.assertEqual([(k.marker, k.keyword, k.section) for k in vf.PHRASE_KINDS], cpp)
        for kind in vf.PHRASE_KINDS:
            with self.subTest(kind=kind.keyword):
                if kind.section:
                    self.assertIn(kind.section, kind.draws)
                self.assertLessEqual(kind.draws, set(vf.SECTION_NAMES))

    def test_every_dictionary_category_has_its_forms(self):
        self.assertEqual(set(vf.FORMS), {name for _, name in vf.DICTIONARY_BITS})
        self.assertEqual([bit for bit, _ in vf.DICTIONARY_BITS],
                         [1 << n for n in range(len(vf.DICTIONARY_BITS))])

    def test_variables_window_and_entry_length(self):
        for path, pattern, value in (
                ('sentences/template_interpreter.h',
                 r'kVariableMarkers = "([^"]*)"', vf.VARIABLES),
                ('chooser/fill_from_dictionary.h',
                 r'kMaxCandidates = (\d+);', str(vf.DICTIONARY_WINDOW)),
                ('lexicon/lexicon.h',
                 r'WordText = ShortString<(\d+)>;', str(vf.MAX_ENTRY))):
            with self.subTest(path=path):
                self.assertEqual(rows(pattern, source(path), 1), [value])


class WordFormsTest(unittest.TestCase):
    """The cases of lexicon/word_forms_test.cpp, which the generator's rules
    pass, run through the Python rules."""

    RULES = {'Pluralize': vf.plural, 'ThirdPerson': vf.third_person,
             'NessForm': vf.ness_form, 'LyForm': vf.ly_form,
             'WithArticle': vf.with_article}

    def test_the_generators_cases(self):
        text = source('lexicon/word_forms_test.cpp')
        cases = rows(r'\{"(\w+)", \w+, "([^"]*)", "([^"]*)"\}', text, 30)
        tried = set()
        for rule, word, form in cases:
            if rule not in self.RULES:
                continue
            tried.add(rule)
            with self.subTest(rule=rule, word=word):
                self.assertEqual(self.RULES[rule](word), form)
        self.assertEqual(tried, set(self.RULES))
        # {"bake", "bak", "baking"}: the word, without its final e, its -ing.
        for word, _, form in rows(r'\{"([^"]*)", "([^"]*)", "([^"]*)"\}', text, 5):
            with self.subTest(rule='IngForm', word=word):
                self.assertEqual(vf.ing_form(word), form)


if __name__ == '__main__':
    unittest.main()
