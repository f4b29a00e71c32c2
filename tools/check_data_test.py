#!/usr/bin/env python3
"""Tables of cases for the quality rules of check_data.py and the stop list."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import check_data as cd  # noqa: E402
from stop_list import load_stop_words, stop_hit  # noqa: E402

# A small word list, so the cases do not need the Debian one.
REAL = {'happy', 'happily', 'happiness', 'violet', 'kind', 'kindly',
        'kindness', 'paint', 'paints', 'painting', 'watch', 'watching',
        'goose', 'gooses', 'toaster', 'toasters', 'slipper', 'velvet'}


class FormFaultsTest(unittest.TestCase):
    def test_forms_by_the_generators_rules(self):
        cases = [
            ('ADJECTIVE', 'happy', True, []),
            ('ADJECTIVE', 'violet', True, ['violetly', 'violetness']),
            ('VERB', 'paint', True, []),
            ('VERB', 'watch', True, ['watchs']),     # no CH rule for verbs
            ('NOUN', 'toaster', True, []),
            ('NOUN', 'velvet slipper', True, ['slippers']),  # the plural lands on the end
            ('ADJECTIVE', 'zorby', True, ['zorby', 'zorbily', 'zorbiness']),
            # The hand-made file may coin the entry itself, not its forms.
            ('ADJECTIVE', 'zorby', False, ['zorbily', 'zorbiness']),
            ('ADJECTIVE', 'very ^', True, []),       # built when drawn
            ('NAME', 'Zorbulon', True, []),          # no forms made
        ]
        for category, entry, with_entry, faults in cases:
            with self.subTest(entry=entry):
                got = cd.form_faults(category, entry, REAL, with_entry)
                self.assertEqual(got, faults)


class UsageFaultTest(unittest.TestCase):
    def test_where_an_entry_stands(self):
        cases = [
            ('ADVERB', 'very', True), ('ADVERB', 'per se', True),
            ('ADVERB', 'gleefully', False),
            ('PVERB', 'sleeping in', True), ('PVERB', 'giving up', True),
            ('PVERB', 'juggling', False),
            ('EXCLAM', 'Wow!', True), ('EXCLAM', 'Wow', False),
            ('NOUN', 'sock in', False),
        ]
        for category, entry, faulty in cases:
            with self.subTest(entry=entry):
                self.assertEqual(cd.usage_fault(category, entry) is not None,
                                 faulty)


class StopListTest(unittest.TestCase):
    def test_words_and_their_forms(self):
        stops = load_stop_words()
        cases = [
            ('snipers', 'sniper'), ('stabbing', 'stab'), ('Jihad', 'jihad'),
            ('cremating', 'cremate'), ('white men', 'white men'),
            ('Captain Tumor', 'tumor'), ('terrorist', 'terror'),
            ('stable', None), ('ward', None), ('gravy boat', None),
            ('top hats', None), ('butter', None), ('assist', None),
            ('pillow fight', None),
            # Both ways: a listed word stops the words it is derived from
            # and the other words derived from them.
            ('sniping', 'sniper'), ('snipe', 'sniper'), ('miscarrying', 'miscarriage'),
            ('miscarry', 'miscarriage'), ('ulcerating', 'ulcerate'),
            ('marksmen', 'marksman'), ('crazily', 'crazy'),
            ('happiness', None), ('lovely', None), ('mole', None),
            ('arriving', None), ('foaling', None), ('snip', None),
            # Words of the list marked to match whole words only.
            ('butts', 'butt'), ('Mister Whiskers', None), ('sweater', None),
        ]
        for text, hit in cases:
            with self.subTest(text=text):
                self.assertEqual(stop_hit(text, stops), hit)


class StopHitsTest(unittest.TestCase):
    def test_the_forms_the_generator_makes_are_judged(self):
        stops = load_stop_words()
        cases = [('VERB', 'ail', 'ail'), ('PVERB', 'ailing', 'ail'),
                 ('ADJECTIVE', 'happy', None), ('NOUN', 'rash', 'rash'),
                 ('NOUN', '& fan club', None)]
        for category, entry, hit in cases:
            with self.subTest(entry=entry):
                self.assertEqual(cd.stop_hits(category, entry, stops), hit)


class DictionaryWindowTest(unittest.TestCase):
    def test_only_the_first_candidates_of_a_category_are_reached(self):
        lines = ['5 dance'] + ['1 n%d' % i for i in range(cd.DCT_WINDOW)]
        reached = list(cd.dictionary_window(lines, 'd'))
        nouns = [w for _, label, w in reached if label == 'NOUN']
        self.assertEqual(len(nouns), cd.DCT_WINDOW)
        self.assertEqual(nouns[0], 'dance')
        self.assertNotIn('n%d' % (cd.DCT_WINDOW - 1), nouns)
        self.assertIn(('d:1', 'VERB', 'dance'), reached)


if __name__ == '__main__':
    unittest.main()
