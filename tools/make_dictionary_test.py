#!/usr/bin/env python3
"""Tables of the dictionary maker's selection rules: a word in, the rule
that dropped it or the categories it got.

The WordNet records and word lists are small fixtures built here, so the
tests need neither WordNet nor the Debian word lists.
"""

import collections
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import make_dictionary as md  # noqa: E402
from stop_list import StopList  # noqa: E402


# How the fixture verbs read, as the reading files would say.
VERB_READINGS = {'paint': 'both', 'watch': 'both',
                 'describe': 'object-only', 'bellow': 'bare-only',
                 'snore': 'both'}
PASTIME_READINGS = {'painting': 'pastime', 'watching': 'pastime',
                    'describing': 'needs-object', 'bellowing': 'pastime',
                    'snoring': 'pastime'}
ADJECTIVE_READINGS = {'happy': 'forms', 'like': 'forms', 'brave': 'ness-odd'}


class World:
    """WordNet in small: synsets added one by one, indexed by their words."""

    def __init__(self):
        self.data = {p: {} for p in md.PARTS_OF_SPEECH}
        self.index = {p: collections.OrderedDict() for p in md.PARTS_OF_SPEECH}
        self.freq = collections.Counter()
        self.verb_exc = {}
        self.noun_exc = {}

    def add(self, pos, words, gloss, lex='noun.artifact', count=0,
            above=(), frames=(), ptrs=()):
        """A synset of the words; count is the first word's tag count in
        this part of speech, above the offsets of the synsets it is a
        kind of."""
        offset = '%08d' % (sum(len(d) for d in self.data.values()) + 1)
        ptrs = [('@', o, 'n') for o in above] + list(ptrs)
        self.data[pos][offset] = md.Synset(
            md.LEX[lex] if isinstance(lex, str) else lex, list(words), ptrs,
            set(frames), gloss, [(s, t, p, 0, 0) for s, t, p in ptrs])
        for w in words:
            self.index[pos].setdefault(w.lower(), []).append(offset)
        self.freq[(words[0].lower(), md.LETTER[pos])] += count
        return offset

    def sources(self, common=(), small=(), forms=(), stop=(), mass=()):
        common = set(common)
        index = {p: [(lemma, len(offs), offs) for lemma, offs in lemmas.items()]
                 for p, lemmas in self.index.items()}
        return md.Sources(
            common_words=common, small_words=set(small),
            form_words=set(forms) | common,
            stop_words=StopList(stop), mass_nouns=set(mass),
            verb_readings=VERB_READINGS, pastime_readings=PASTIME_READINGS,
            adjective_readings=ADJECTIVE_READINGS, data=self.data,
            index=index, freq=self.freq,
            noun_exc=self.noun_exc, verb_exc=self.verb_exc)


def categories_of(selection):
    """category name -> the words that are its candidates."""
    names = {bit: name for bit, name in md.vf.DICTIONARY_BITS}
    return {names[bit]: set(pool) for bit, pool in selection.cands.items()
            if pool}


class LemmaRuleTest(unittest.TestCase):
    def test_a_lemma_kept_or_the_rule_that_drops_it(self):
        cases = [
            # pos, words of its first synset, gloss, tag count, rule
            ('noun', ['toaster'], 'a kitchen appliance for toasting bread',
             3, None),
            ('noun', ['Paris'], 'the capital of France', 9, 'proper name'),
            ('noun', ['gun'], 'a tool that fires', 9, 'stop list'),
            ('noun', ['bullshit'], 'nonsense', 9, 'unwanted word'),
            ('noun', ['cannon'], 'a large gun of old ships', 9, 'dark sense'),
            ('noun', ['rascal'], 'a vulgar word for a child', 9,
             'crude in this part of speech'),
            ('adj', ['grey'], 'of the color between black and white', 9,
             'other spelling'),
            ('adv', ['gleefully'], 'in a gleeful manner', 0,
             'rare in this part of speech'),
            ('adv', ['gleefully'], 'in a gleeful manner', 1, None),
        ]
        for pos, words, gloss, count, rule in cases:
            with self.subTest(word=words[0], count=count):
                world = World()
                world.add(pos, words, gloss, count=count)
                selection = md.Selection(world.sources(stop=['gun']))
                lemma, scnt, offs = selection.src.index[pos][0]
                self.assertEqual(selection.lemma_rule(pos, lemma, scnt, offs),
                                 rule)

    def test_a_british_spelling_gives_way_to_the_american(self):
        world = World()
        world.add('verb', ['smoulder', 'smolder'], 'burn without flame')
        world.freq[('smolder', 'v')] = 2
        selection = md.Selection(world.sources())
        rules = {lemma: selection.lemma_rule('verb', lemma, scnt, offs)
                 for lemma, scnt, offs in selection.src.index['verb']}
        self.assertEqual(rules, {'smoulder': 'other spelling', 'smolder': None})


class OfferTest(unittest.TestCase):
    def test_a_candidate_and_its_forms_kept_or_the_rule_that_drops_it(self):
        lists = dict(common=['toaster', 'happy', 'colour'],
                     forms=['toasters', 'color', 'happily', 'happiness',
                            'gunness'], stop=['gun'])
        cases = [
            # word, forms, rare forms, rule
            ('toaster', ['toasters'], [], None),
            ('zorbler', [], [], 'not a common word'),
            ('toaster', ['toastres'], [], 'form not a word'),
            ('happy', [], ['happily', 'happiness'], None),
            ('happy', [], ['happily', 'happyness'], 'form not a word'),
            ('colour', [], [], 'British spelling'),
            ('to', [], [], 'shape'),
            ('toaster', ['guns'], [], 'form not a word'),
            ('toaster', ['toasters'], ['gunness'], 'stop list'),
        ]
        for word, forms, rare, rule in cases:
            with self.subTest(word=word, forms=forms, rare=rare):
                selection = md.Selection(World().sources(**lists))
                got = selection.offer(md.NOUN, word, (1, 1, 0), *forms,
                                      rare_forms=tuple(rare))
                self.assertEqual(got, rule)
                self.assertEqual(word in selection.cands[md.NOUN], rule is None)

    def test_a_stop_word_in_a_form_drops_the_word(self):
        selection = md.Selection(World().sources(
            common=['toaster'], forms=['gunning'], stop=['gun']))
        self.assertEqual(selection.offer(md.VERB, 'toaster', (1, 1, 0),
                                         'gunning'), 'stop list')


class CategoryTest(unittest.TestCase):
    """Whole lemmas through every rule of their part of speech."""

    COMMON = ['toaster', 'toasters', 'mouse', 'mice', 'walrus', 'walruses',
              'pickle', 'pickles', 'paint', 'paints', 'painting', 'watch',
              'watching', 'describe', 'describes', 'describing', 'happy',
              'happily', 'happiness', 'brave', 'bravely', 'braveness',
              'gleefully', 'very', 'declaration',
              'declarations', 'sand', 'sands', 'like', 'likely', 'likeness',
              'bellow', 'bellows', 'bellowing', 'zorble', 'zorbles',
              'zorbling', 'snore', 'snores', 'snoring', 'a', 'an']

    def select(self, build):
        world = World()
        build(world)
        selection = md.Selection(world.sources(common=self.COMMON))
        for entry in selection.entries():
            selection.select(*entry)
        return categories_of(selection)

    def test_a_lemma_in_the_categories_its_rules_give(self):
        def noun(word, gloss, lex='noun.artifact'):
            return lambda w: w.add('noun', [word], gloss, lex, count=3)

        def mouse(w):
            w.noun_exc['mouse'] = ['mice']
            w.add('noun', ['mouse'], 'a small rodent', 'noun.animal', count=3)

        def verb(word, frames):
            return lambda w: w.add('verb', [word], 'to do it', count=1,
                                   frames=frames)

        cases = [
            ('toaster', noun('toaster', 'a kitchen appliance'),
             {'NOUN': {'toaster'}, 'PLURAL': {'toasters'}}),
            # The generator would say "mouses": the plural only.
            ('mouse', mouse, {'PLURAL': {'mice'}}),
            # A mass noun is glossed without "a": no plural, no noun.
            ('sand', noun('sand', 'fine loose grains', 'noun.object'), {}),
            # An abstract ending: no thing, however it is glossed.
            ('declaration', noun('declaration', 'a statement'), {}),
            ('pickle', noun('pickle', 'a vegetable preserved in brine',
                            'noun.food'),
             {'NOUN': {'pickle'}, 'PLURAL': {'pickles'}, 'SNOUN': {'pickles'}}),
            ('walrus', noun('walrus', 'a large sea mammal', 'noun.animal'),
             {'NOUN': {'walrus'}, 'PLURAL': {'walruses'}}),
            # The frames and the readings agree: both; "watchs" is wrong;
            # the frames put "describe" and "bellow" both ways, but "The
            # cactus describes." and "bellows the craters" read badly.
            ('paint', verb('paint', {2, 8}),
             {'VERB': {'paint'}, 'PVERB': {'painting'}}),
            ('watch', verb('watch', {2, 8}), {'PVERB': {'watching'}}),
            ('describe', verb('describe', {2, 8}), {}),
            ('bellow', verb('bellow', {2, 8}), {'PVERB': {'bellowing'}}),
            # Nobody has read it yet: left out.
            ('zorble', verb('zorble', {2, 8}), {}),
            # The reading stands where the frames offer one way only.
            ('snore', verb('snore', {2}),
             {'VERB': {'snore'}, 'PVERB': {'snoring'}}),
            ('happy', lambda w: w.add('adj', ['happy'], 'feeling joy'),
             {'ADJECTIVE': {'happy'}}),
            ('like', lambda w: w.add('adj', ['like'], 'equal in amount'), {}),
            # "braveness": WordNet's word, but people say bravery.
            ('brave', lambda w: w.add('adj', ['brave'], 'showing courage'),
             {}),
            ('gleefully', lambda w: w.add('adv', ['gleefully'],
                                          'in a gleeful manner', count=1),
             {'ADVERB': {'gleefully'}}),
            ('very', lambda w: w.add('adv', ['very'], 'in a high degree',
                                     count=1), {}),
        ]
        for word, build, expected in cases:
            with self.subTest(word=word):
                self.assertEqual(self.select(build), expected)

    def test_a_verb_offered_both_ways_but_not_read_is_named(self):
        world = World()
        world.add('verb', ['zorble'], 'to do it', count=1, frames={2, 8})
        world.add('verb', ['snore'], 'to do it', count=1, frames={2})
        selection = md.Selection(world.sources(common=self.COMMON))
        for entry in selection.entries():
            selection.select(*entry)
        self.assertEqual(selection.unread_verbs, {'zorble'})

    def test_an_animal_noun_makes_a_like_phrase(self):
        def build(w):
            kind = w.add('noun', ['animal'], 'a living thing', 'noun.Tops')
            w.add('noun', ['walrus'], 'a large sea mammal', 'noun.animal',
                  count=3, above=[kind])
        got = self.select(build)
        self.assertEqual(got.get('ADVERB'), {'like a walrus'})


class ReadingsTest(unittest.TestCase):
    def test_a_line_that_is_no_word_and_reading_is_an_error(self):
        kinds = md.VERB_READINGS
        self.assertEqual(
            md.parse_readings('v', ['paint both', 'pore over bare-only'], kinds),
            {'paint': 'both', 'pore over': 'bare-only'})
        for lines in (['paint bothe'], ['paint'],
                      ['paint both', 'paint neither']):
            with self.subTest(lines=lines), self.assertRaises(ValueError):
                md.parse_readings('v', lines, kinds)


class FileOrderTest(unittest.TestCase):
    def test_common_words_first_snouns_on_their_own_line(self):
        cands = {bit: {} for bit in md.TARGET}
        cands[md.NOUN] = {'toaster': (5, 1, 0), 'pickle': (9, 1, 0)}
        cands[md.PLURAL] = {'pickles': (9, 1, 0)}
        cands[md.SNOUN] = {'pickles': (9, 1, 0)}
        lines = md.ordered_lines(cands)
        self.assertEqual(lines[-1], '1 toaster')
        self.assertEqual(sorted(lines[:3]), ['1 pickle', '2 pickles', '64 Pickles'])
        self.assertLess(lines.index('64 Pickles'), lines.index('2 pickles'))


if __name__ == '__main__':
    unittest.main()
