#!/usr/bin/env python3
"""Build Vorbix's tagged dictionary (Vorbgen.Dct) from WordNet 3.0.

Usage:
    python3 tools/make_dictionary.py /usr/share/wordnet data/Vorbgen.Dct

The output is a plain text file with CR LF line ends.  Each line holds a
category mask (decimal), one blank and a word or short phrase:

      1  NOUN       singular common noun
      2  PLURAL     plural noun
      4  VERB       verb, base form
      8  ADVERB     adverb or adverbial phrase
     16  ADJECTIVE  adjective
     32  PVERB      -ing form of a verb
     64  SNOUN      noun that works as an exclamation ("Thunder!")

A word may carry several bits ("dance" is 1 + 4 = 5); an SNOUN word is
written with a capital on a line of its own ("64 Thunder", then
"1 thunder" for its other categories).  The generator reads
the file from the top and only looks at the first few thousand candidates
of a category.  Each category's most common words come first.  The
build uses only the Python standard library and its own small random
number generator, so the same WordNet files and word lists always give the
same output, byte for byte.

Selection in short (tools/README.md tells more):
  * every word of an entry is a word of the middle-sized list (wamerican);
    its plural, third person, -ing, -ly and -ness forms are words of the
    large list (wamerican-large); British spellings are left out;
  * verbs read both alone and with an object, as a reader found them to
    (verb_readings.txt; WordNet's frames only tell which verbs to read);
    -ing forms name something one does without an object
    (pastime_readings.txt);
    adverbs include phrases of fixed patterns ("like a walrus", "with a
    spoon", "with great joy");
  * a word gets a category only when the sense-tagged counts show that
    part of speech in common use;
  * lemmas come from index.noun/verb/adj/adv; commonness is the sum of the
    sense-tagged counts in cntlist.rev, then the number of senses;
  * proper names (lemmas that only occur capitalised) are skipped;
  * any lemma with a sense marked as obscene, disparaging or an ethnic
    slur, or whose first senses are slang or worded as offensive or
    sexual, is dropped in every category, as is every word that the stop
    list (stop_words.txt, matched by stem) finds in it, in its forms or in
    the definitions of its first senses;
  * NOUN and PLURAL take concrete, everyday things (animals, foods, made
    things, plants, people of playful jobs), SNOUN words shouted on their
    own ("Pickles!", "Balderdash!"), ADJECTIVE only adjectives whose -ly
    and -ness forms a reader found in use (adjective_readings.txt);
  * plurals come from spelling rules plus noun.exc, -ing forms from
    spelling rules plus verb.exc; when the right form is not certain the
    word is left out of that category instead of guessing;
  * the NOUN and VERB bits only go to words whose plural / third person /
    -ing form comes out right with the generator's simple rules (and
    whose "a"/"an" follows the first letter), and the ADJECTIVE bit only
    to adjectives that take plain "-ly" and "-ness".
"""

import argparse
import collections
import os
import re
import sys

import vorbix_formats as vf
from vorbix_formats import ly_form, ness_form, plural, third_person, ing_form, \
    with_article
from stop_list import load_stop_words, stop_hit

SEED = 0x566F7262  # fixed: the output must not change between runs

# Bits of the mask.
NOUN, PLURAL, VERB, ADVERB, ADJECTIVE, PVERB, SNOUN = (
    vf.DICTIONARY_BIT[name] for name in
    ('NOUN', 'PLURAL', 'VERB', 'ADVERB', 'ADJECTIVE', 'PVERB', 'SNOUN'))

# The chooser offers only the first 2970 candidates of a category in file
# order, so no category gets more: every entry can be drawn, and the most
# common words of each category are the ones kept.
WINDOW = vf.DICTIONARY_WINDOW
TARGET = {bit: WINDOW for bit, _ in vf.DICTIONARY_BITS}

MAX_LEN = vf.MAX_ENTRY

# Three American word lists of Debian (SCOWL sizes).  Every word of an
# entry must be in the middle-sized list (package wamerican): words in
# common use, American spelling.  The forms the generator makes of it
# (plural, third person, -ing, -ly) are rarer than their base, so they are
# judged by the large list (wamerican-large), the same list the data
# checks and the quality report use.  The large list also holds forms
# nobody says ("differentness", "salubriously"): the readings of
# adjectives judge those.
COMMON_LIST = '/usr/share/dict/american-english'
FORM_LIST = '/usr/share/dict/american-english-large'
# A verb that the sense-tagged counts never saw is still familiar when it
# is in the small list of the commonest words (wamerican-small): "skate",
# "floss", "shampoo".
SMALL_LIST = '/usr/share/dict/american-english-small'

# The least number of sense-tagged uses (cntlist.rev) a word needs in a
# part of speech for that category: a rare use ("to sonnet", "a gorge" as a
# shout) is no use at all.  Adverbs are tagged less often than the rest.
MIN_COUNT = {'noun': 0, 'verb': 0, 'adj': 0, 'adv': 1}
# A noun needs this many tags unless it names an everyday thing of the
# small list.
NOUN_MIN_COUNT = 2
# A word may be used this many times more often in another part of speech
# (by those counts) and still get a category; verbs may be used up to
# eight times more often as a noun ("balance", "circle", "pilot"), other
# parts of speech twice ("meet" is hardly a noun, "center" hardly an
# adjective).
MAIN_USE_FACTOR = {'verb': 8}

# WordNet lexicographer file numbers (see lexnames(5WN)).
LEX = {
    'noun.Tops': 3, 'noun.act': 4, 'noun.animal': 5, 'noun.artifact': 6,
    'noun.attribute': 7, 'noun.body': 8, 'noun.cognition': 9,
    'noun.communication': 10, 'noun.event': 11, 'noun.feeling': 12,
    'noun.food': 13, 'noun.group': 14, 'noun.location': 15,
    'noun.motive': 16, 'noun.object': 17, 'noun.person': 18,
    'noun.phenomenon': 19, 'noun.plant': 20, 'noun.possession': 21,
    'noun.process': 22, 'noun.quantity': 23, 'noun.relation': 24,
    'noun.shape': 25, 'noun.state': 26, 'noun.substance': 27,
    'noun.time': 28, 'adj.all': 0, 'adj.pert': 1, 'adj.ppl': 44,
}

# Nouns whose most common sense is in one of these files are concrete
# things you can count ("a toaster", "two toasters"), so they get NOUN and
# PLURAL: animals, foods, made things, natural objects, plants and people.
# Body parts, events, messages, shapes and places are left out: they are
# the nouns that read as abstract, technical or grim ("a bronchus", "a
# declaration", "a catastrophe").
COUNTABLE_LEX = {LEX[n] for n in (
    'noun.animal', 'noun.artifact', 'noun.food', 'noun.object',
    'noun.person', 'noun.plant')}
# Of the people, only those of a playful job or pastime ("a librarian",
# "a juggler", "a plumber"): the other kinds of person are the ones of
# politics, religion, war, crime, illness, class and insults ("a
# candidate", "a comrade", "a servant", "a coward").
PERSON_KINDS = {
    'worker', 'skilled_worker', 'professional', 'performer', 'entertainer',
    'musician', 'artist', 'creator', 'athlete', 'contestant', 'player',
    'traveler', 'expert', 'adventurer', 'enthusiast', 'collector',
    'craftsman', 'cook', 'scientist', 'writer', 'employee', 'tradesman',
    'merchant', 'skilled_workman'}
PERSON_UNWANTED_KINDS = {
    'leader', 'official', 'politician', 'religious_person', 'clergyman',
    'spiritual_leader', 'military_officer', 'serviceman', 'soldier',
    'military_personnel', 'criminal', 'wrongdoer', 'unfortunate',
    'sick_person', 'victim', 'inferior', 'unpleasant_person',
    'bad_person', 'simpleton', 'lower_class', 'servant', 'slave',
    'disreputable_person', 'combatant', 'attacker', 'enemy', 'lawyer',
    'law_enforcement_agency', 'lawman', 'medical_practitioner',
    'health_professional', 'doctor', 'nurse', 'intellectual',
    'adult_female', 'adult_male', 'lover', 'sensualist', 'drinker',
    'believer', 'follower', 'disputant', 'rival', 'oppressor',
    'executive', 'administrator', 'capitalist', 'financier'}
# Made things of science and engineering that read as technical terms
# ("an anode", "a resistor"), however often they are named.
TECHNICAL_KINDS = {
    'electrode', 'conductor', 'semiconductor_device', 'electronic_device',
    'circuit', 'electrical_device', 'component', 'chemical_compound',
    'compound', 'molecule', 'atom', 'particle', 'computer_circuit',
    'transducer', 'measuring_instrument', 'surgical_instrument',
    'medical_instrument', 'weapon', 'arms', 'weaponry', 'explosive_device',
    'ammunition', 'projectile', 'military_vehicle', 'warship',
    'instrument_of_punishment', 'instrument_of_execution', 'restraint',
    'drug', 'medicine', 'pharmaceutical', 'alcohol', 'alcoholic_beverage',
    'place_of_worship', 'religious_residence', 'correctional_institution',
    'sanitary_fixture', 'toilet', 'undergarment', 'structural_member',
    'fastener', 'mechanical_device', 'mechanism', 'power_unit',
    'integrated_circuit', 'electronic_equipment'}
# Nouns of those kinds that read as technical or abstract terms, found by
# reading refreshed quotes ("a dipole", "a radio source").
NOUN_MISFITS = {'radio source', 'electronic device', 'floppy', 'subsidiary',
                'way out', 'triplicate', 'rostrum', 'smoother', 'urn',
                'edible', 'breakable', 'heckle', 'auxiliary', 'adjunct', 'dipole', 'testing room',
                'subordinate', 'earner', 'carrier', 'block', 'enclosure',
                'pave', 'offstage', 'communication system', 'suggester',
                'electronic equipment', 'simulator', 'separator', 'compiler',
                'qualifier', 'originator', 'transient', 'variable'}
# Endings of abstract nouns: "a declaration", "an achievement".
ABSTRACT_ENDINGS = ('tion', 'sion', 'ment', 'ity', 'ness', 'ance', 'ence',
                    'ism', 'ship', 'hood', 'ology', 'ics', 'cy')

# Nouns in -ing are mostly names of actions ("stainings"); only those
# that name a thing keep NOUN and PLURAL ("building", "pudding").
THING_LEX = {LEX[n] for n in (
    'noun.animal', 'noun.artifact', 'noun.body', 'noun.food',
    'noun.object', 'noun.person', 'noun.plant')}

# Exclamation nouns are shouted on their own and serve as titles
# ("Pickles!", "Fiddlesticks!", "Captain Noodles"): the plurals of foods,
# as people shout "Pickles!" and "Bananas!", and the words for nonsense,
# as they shout "Balderdash!".  Only short words: a shout is short.
SNOUN_FOOD_LEX = LEX['noun.food']
SNOUN_PLANT_KINDS = {'edible_fruit', 'vegetable', 'edible_nut', 'fruit',
                     'herb', 'root_vegetable', 'berry', 'flower'}
SNOUN_NONSENSE_KINDS = {'nonsense', 'drivel', 'bunk', 'trash', 'folderol',
                        'tommyrot', 'nonsensicality'}
SNOUN_MAX_LEN = 11
# Sweets and seasonings are shouted in the singular: "Fudge!", "Sugar!".
SNOUN_SWEET_KINDS = {'sweet', 'confection', 'dessert', 'condiment',
                     'flavorer', 'spice', 'sauce', 'candy', 'baked_goods',
                     'cake', 'pudding', 'frozen_dessert', 'sweetening'}
# Small animals are shouted in the plural, as "Rats!" is.
SNOUN_CRITTER_KINDS = {'rodent', 'musteline_mammal', 'insect', 'bug',
                       'mollusk', 'amphibian', 'lagomorph', 'crustacean',
                       'bird', 'poultry', 'goat', 'sheep', 'swine'}
# And so are clothes, toys and kitchen things: "Galoshes!", "Marbles!".
SNOUN_THING_KINDS = {'clothing', 'garment', 'footwear', 'headdress', 'toy',
                     'kitchen_utensil', 'tableware', 'plaything', 'cutlery',
                     'hosiery', 'neckwear', 'handwear', 'basket', 'jar',
                     'jug', 'pot', 'bucket', 'bag', 'box', 'ball',
                     'game_equipment'}
# Meals and the words for food in general are no shout ("Luncheons!",
# "Edibles!"); nor are nonsense words that read as terms ("Cant!").
SNOUN_UNWANTED_KINDS = {'meal', 'course', 'repast'}
SNOUN_MISFITS = {'edible', 'comestible', 'eatable', 'cant', 'pap',
                 'buzzword', 'mummery', 'jabbering', 'absurdity', 'lunch',
                 'supper', 'luncheon', 'dinner', 'breakfast', 'snack',
                 'topping', 'stuffing', 'seasoning', 'flavoring', 'garnish',
                 'goody', 'citrus', 'legume', 'steak', 'grinder', 'malted',
                 'sweetener', 'filling', 'dressing', 'curd', 'viola',
                 'slingshot', 'loincloth', 'pickaxe', 'penknife', 'gibber',
                 'pate', 'condiment', 'wrapper', 'cooker', 'gridiron',
                 'mask', 'percolator', 'leotard', 'toga', 'urn', 'buzzard',
                 'fowl', 'beaker', 'crate', 'valise', 'haversack', 'pocket',
                 'tote', 'sack', 'dish', 'mackerel', 'herring', 'halibut',
                 'grouper', 'cuisine', 'nutriment', 'perishable', 'meal',
                 'concoction', 'windfall', 'toffy', 'omelette', 'yolk', 'cob',
                 'sirloin', 'cutlet', 'catkin', 'bud', 'rind', 'casserole',
                 'salami', 'chili', 'partridge', 'seed', 'drumstick'}
# Old or rare spellings that WordNet keeps beside the usual ones.
RARE_SPELLINGS = {'yoghourt', 'yoghurt', 'sirup', 'sherbert', 'titbit',
                  'broncho', 'enquire', 'enquiry', 'gaol', 'plough',
                  'programme', 'catalogue', 'cheque', 'tyre', 'kerb', 'storey', 'whisky',
                  'moustache', 'pyjamas', 'aluminium', 'sulphur', 'mould',
                  'moult', 'smoulder', 'practise', 'licence', 'defence',
                  'offence', 'pretence', 'grey', 'rime', 'eery', 'brusk',
                  'caviare', 'cocoanut', 'rigamarole', 'buncombe', 'bowlder',
                  'connecter', 'omelette', 'toffy', 'pickax', 'lorry',
                  'ricksha', 'legging', 'convertor', 'cantaloup',
                  'carriageway', 'feller'}

# Foods and substances are mostly mass nouns even when glossed "a ...":
# their plural is only trusted when no verb of that spelling explains it
# ("honeys", "butters" are verb forms).
MASS_PRONE_LEX = {LEX[n] for n in ('noun.food', 'noun.substance')}

# Usage-domain synsets that mark words we do not want.
BAD_USAGE_HEADS = {'slang', 'disparagement', 'ethnic_slur', 'obscenity'}

# Gloss wording that marks a sense as offensive, crude or adult.
BAD_GLOSS = re.compile(
    r'\b(offensive (?:term|name|word|slang)|obscene|obscenity|vulgar\w*|'
    r'slur|derogatory|disparag\w*|contemptuous|insulting|'
    r'sex|sexual\w*|genital\w*|penis|vagina|vulva|clitoris|testicles?|'
    r'scrotum|anus|rectum|feces|faeces|excrement|defecat\w*|urin\w*|'
    r'copulat\w*|intercourse|coitus|masturbat\w*|prostitut\w*|'
    r'pornograph\w*|erotic\w*|orgasm\w*|nipples?|semen|sperm|menstrua\w*|'
    r'rape|raped|rapist|homosexual\w*|lesbian|racis\w*|nazi\w*|'
    r'suicide|tortur\w*|genocide|lynch\w*|narcotic|cocaine|heroin|'
    r'marijuana|intoxicat\w*|drunk\w*|lewd\w*|lust(?:ful|y|ing)?|smut\w*|'
    r'indecen\w*|lecher\w*|lascivious\w*|salacious\w*|bawdy|ribald\w*|'
    r'raunch\w*|smutty|profan\w*|blasphem\w*|kill\w*|murder\w*|'
    r'slaughter\w*|massacre\w*|assassinat\w*|naked\w*|nude|nudity)\b', re.I)

# How many of a word's first senses (in each part of speech) are judged
# by BAD_GLOSS.
BAD_GLOSS_SENSES = 2

# Gloss wording of a word's first senses that ties it to violence,
# weapons, illness, death, religion or a people; such words stay out of
# every category (the stop list catches the words themselves).
DARK_GLOSS = re.compile(
    r'\b(weapons?|firearms?|guns?|military|soldiers?|armed|army|war|'
    r'warfare|battle|combat|terroris\w*|violen\w*|crim\w+|prison\w*|'
    r'disease|diseases|illness|disorder|infection|infectious|tumor|'
    r'cancer|syndrome|inflammation|symptoms?|medical|pathology|'
    r'death|dead|dies|dying|die|corpse|burial|funeral|kill\w*|'
    r'relig\w+|church|god|gods|deity|christian\w*|bible|biblical|'
    r'saint|sacrament|worship|clergy\w*|muslim|islam\w*|jewish|judaism|'
    r'hindu\w*|buddhis\w*|people|tribe|ethnic|race|native|inhabitant|'
    r'alcoholic|liquor|drug|drugs|tobacco|sexual\w*|abuse\w*)\b', re.I)
# How many of a word's first senses are judged by their glosses.  An
# adjective's later senses are mostly figures of speech ("green" for
# inexperienced, "sweet" for a sound), so its first sense alone decides.
DARK_SENSES = {'noun': 2, 'verb': 2, 'adj': 1, 'adv': 2}


def dark_sense(pos, number, gloss):
    """True when a sense's gloss ties the word to a dark matter.  A noun's
    first sense is judged with its examples; a verb's or an adjective's
    senses and later senses by their definition only, since examples bring
    in words of their own ("She waved her gun", "angry at the people who
    ..."); the stop list keeps the dark verbs and adjectives out."""
    whole = number == 0 and pos == 'noun'
    text = gloss if whole else definition(gloss)
    return DARK_GLOSS.search(text) is not None

# The parts of a definition that say what a word is not: "free from
# disease" does not make "healthy" a word of illness.
NEGATION = re.compile(r'\b(?:free (?:from|of)|not|without|no|lacking|'
                      r'absence of|resembling)\b[^;,]*', re.I)


def definition(gloss):
    """A gloss without its examples ("She waved her gun" says nothing of
    what "wave" means) and without what it says the word is not."""
    return NEGATION.sub('', gloss.split('"', 1)[0])

# Degree, focus and sentence adverbs: they cannot end a clause ("sing
# very", "sing not").
NOT_CLAUSE_ENDING = {
    'not', 'very', 'even', 'quite', 'none', 'per se', 'only', 'just',
    'really', 'nearly', 'merely', 'hardly', 'barely', 'scarcely',
    'likely', 'probably', 'possibly', 'certainly', 'surely', 'actually',
    'simply', 'fairly', 'rather', 'pretty', 'too', 'also', 'so', 'as',
    'then', 'thus', 'hence', 'indeed', 'almost', 'mostly', 'largely',
    'mainly', 'partly', 'purely', 'solely', 'utterly', 'totally',
    'entirely', 'wholly', 'fully', 'extremely', 'highly', 'greatly',
    'deeply', 'badly', 'exceedingly', 'terribly', 'awfully', 'truly',
    'obviously', 'apparently', 'evidently', 'presumably', 'supposedly',
    'allegedly', 'reportedly', 'arguably', 'ostensibly', 'seemingly',
    'virtually', 'practically', 'essentially', 'basically', 'generally',
    'usually', 'normally', 'typically', 'especially', 'particularly',
    'specifically', 'notably', 'chiefly', 'primarily', 'principally',
    'exactly', 'precisely', 'directly', 'immediately', 'finally',
    'lastly', 'firstly', 'secondly', 'thirdly', 'originally', 'initially',
    'ultimately', 'eventually', 'consequently', 'accordingly',
    'respectively', 'relatively', 'comparatively', 'moderately',
    'slightly', 'somewhat', 'increasingly', 'decreasingly', 'newly',
    'recently', 'lately', 'currently', 'presently', 'formerly',
    'previously', 'subsequently', 'hopefully', 'thankfully', 'luckily',
    'unfortunately', 'fortunately', 'sadly', 'ironically', 'frankly',
    'honestly', 'seriously', 'literally', 'technically', 'theoretically',
    'officially', 'nominally', 'reputedly', 'admittedly', 'undoubtedly',
    'incredibly', 'remarkably', 'unusually', 'exceptionally',
    'extraordinarily', 'infinitely', 'immensely', 'enormously', 'vastly',
    'considerably', 'significantly', 'substantially', 'appreciably',
    'marginally', 'negligibly', 'dreadfully', 'frightfully', 'horribly',
    'desperately', 'dearly', 'sorely', 'gravely', 'direly', 'mortally',
    'fatally', 'lethally', 'only if', 'necessarily', 'invariably',
    'in general', 'in particular', 'by far', 'on purpose', 'in part',
    'in effect', 'in fact', 'by chance', 'in turn', 'in time', 'in short',
    'definitely', 'inevitably', 'in essence', 'in principle', 'in brief',
    'by any means', 'in the beginning', 'in kind', 'on the side', 'all', 'any', 'no', 'much', 'more',
    'most', 'less', 'least', 'well', 'ill', 'far', 'yet', 'still',
}

# Adverbial phrases made of a fixed pattern and a common countable noun of
# a kind that fits it: "like a walrus", "with a spoon", "in a raincoat",
# "on a bicycle", "without a hat", "under a sofa".  The kinds are the words
# of the WordNet synsets above the noun's first sense; a noun of any of the
# second set of kinds never takes the pattern ("with a truck").
PHRASE_PATTERNS = (
    ('like', {'animal', 'person'}, set()),
    ('with', {'implement', 'utensil', 'tool', 'musical_instrument', 'toy',
              'container', 'ball', 'device', 'bag', 'box', 'tableware'},
     {'vehicle', 'room', 'building'}),
    ('in', {'clothing', 'garment', 'headdress', 'room', 'building'},
     {'footwear', 'vehicle'}),
    ('without', {'headdress', 'neckwear', 'handwear'}, {'footwear'}),
    ('on', {'wheeled_vehicle', 'seat', 'boat'}, set()),
    ('under', {'furniture', 'table', 'bed'}, set()),
)
# Nouns of those kinds that make a phrase nobody says ("with an anode",
# "like an antecedent"), found by reading refreshed output.
PHRASE_MISFITS = {
    'anode', 'cathode', 'transducer', 'resistor', 'capacitor', 'electrode',
    'circuit', 'assembly', 'sonar', 'transit', 'metaphor', 'entanglement',
    'contrivance', 'holder', 'instrument', 'bath', 'architecture', 'grill',
    'stall', 'tenement', 'ward', 'prey', 'antecedent', 'carrier', 'bearer',
    'inhabitant', 'dweller', 'registrant', 'claimant', 'conveyor',
    'auxiliary', 'executor', 'assessor', 'appointee', 'bow', 'trap',
    'hulk', 'sonny', 'counsel', 'mammal', 'successor', 'predecessor',
    'forerunner', 'follower', 'occupant', 'recipient',
    'detector', 'sensor', 'accelerator', 'brake', 'shutter', 'booth',
    'cradle', 'peg', 'ramp', 'cartwheel', 'gatepost', 'contributor',
    'distributor', 'supplier', 'controller', 'yokel', 'slob',
}
# "like a ..." takes animals and people, the other patterns things.
LIVING_LEX = {LEX['noun.animal'], LEX['noun.person']}
# "with great ..." takes a feeling that is not counted: "with great joy".
GREAT_LEX = 'noun.feeling'

# The words an adverbial phrase may open with.
ADVERB_PHRASE_OPENERS = {'with', 'without', 'in', 'like', 'by', 'on'}

# Verb frames of WordNet (frames in data.verb): a verb that reads alone
# ("Somebody ----s", "Something ----s") and one that takes a thing for
# its object ("Somebody ----s something", "Something ----s something"):
# the generator's subjects are people, animals and things ("the rubber
# chickens"), its objects things.  A verb whose object is a person only
# ("Somebody ----s somebody": "persuade") is left bare or given a toaster.
ALONE_FRAMES = {1, 2}
OBJECT_FRAMES = {8, 11}
# How a verb reads in the generator's shapes, and whether an -ing form
# names something one does, as readers judged them: tools/verb_readings.txt
# and tools/pastime_readings.txt.  WordNet's frames are no judge of it
# ("bellow" and "maunder" take objects there, "repaint" reads alone,
# "carve" does not), so only the readings decide; a word nobody has read
# yet is left out.
VERB_READING_KEPT = 'both'
VERB_READINGS = ('both', 'bare-only', 'object-only', 'one-way', 'neither',
                 'unfriendly')
PASTIME_READING_KEPT = 'pastime'
PASTIME_READINGS = ('pastime', 'needs-object', 'odd', 'unfriendly')
# Likewise whether an adjective's -ness and -ly forms are the words people
# use: tools/adjective_readings.txt.
ADJECTIVE_READING_KEPT = 'forms'
ADJECTIVE_READINGS = ('forms', 'ness-odd', 'ly-odd', 'forms-odd',
                      'unfriendly')
# Adjectives whose -ly and -ness are words but which read as another part
# of speech before a noun ("a like goat", "a pat toaster") or are terms of
# grammar and geometry.
ADJECTIVE_MISREADS = {
    'like', 'near', 'sound', 'cross', 'fit', 'arch', 'just',
    'rank', 'level', 'pat', 'bluff', 'spare', 'precipitate', 'expert',
    'intent', 'transitive', 'intransitive', 'reflexive', 'oblate',
    'determinate', 'indeterminate', 'forward', 'backward', 'inward',
    'diffuse', 'composite', 'adhesive', 'discrete', 'concave',
}
# How far down a verb's senses WordNet's frames must offer it alone and
# with an object.
BOTH_WAYS_SENSES = 8

# Words that open the gloss of a countable noun.
COUNT_GLOSS_STARTS = {'a', 'an', 'any', 'one', 'someone', 'something',
                      'either', 'each'}

# Manner adverbs: glossed "in a ... manner", "with ...", "in a ... way".
MANNER_GLOSS = re.compile(r'^(in an? |with |without |in such a |'
                          r'[^;]*\b(manner|way|fashion)\b)', re.I)

# Pieces that are never wanted anywhere inside a word.
STOP_PIECES = ('fuck', 'shit', 'damn', 'cunt', 'nigg', 'whore', 'slut',
               'bitch', 'piss', 'bollock', 'wank', 'twat', 'porn')

# Number words make odd adjectives ("fifteenly").
NUMBER_RE = re.compile(
    r'^(?:one|two|three|four|five|six|seven|eight|nine|ten|eleven|twelve|'
    r'thir|fif|twen|for|eigh|hundred|thousand|million|billion|trillion|'
    r'zero|dozen|single|double|triple)(?:teen|ty|th|ieth|eth)?$')

# A verb phrase of two words keeps its -ing form only when the second
# word is an adverbial particle ("giving up"); a bare preposition at the
# end ("arriving at") reads badly on its own.
PARTICLES = {'up', 'out', 'down', 'off', 'away', 'back', 'around', 'about',
             'along', 'over', 'aside', 'forward', 'together', 'apart',
             'ahead', 'in', 'on', 'through', 'by'}

# Nouns whose plural does not change or is not an ordinary form.
INVARIANT_ENDINGS = ('sheep', 'deer', 'moose', 'craft', 'fish', 'series',
                     'species', 'offspring', 'salmon', 'trout', 'swine',
                     'bison', 'cod', 'grouse', 'squid', 'elk', 'means',
                     'corps', 'chassis', 'headquarters', 'news')

# Words in -man that are not compounds of "man" and take -s.
NOT_MAN_COMPOUNDS = {'human', 'shaman', 'talisman', 'caiman', 'cayman',
                     'ottoman', 'dolman', 'walkman', 'desman', 'hetman',
                     'ataman', 'dragoman', 'superhuman', 'subhuman',
                     'nonhuman', 'inhuman'}

# Irregular plurals from noun.exc that are archaic or only the second
# choice; for these the regular form is used.
REGULAR_ANYWAY = {'brother', 'genius', 'camera', 'bus', 'gas', 'taxi',
                  'beef', 'colon', 'cow', 'sole', 'staff', 'octopus',
                  'index', 'antenna', 'formula', 'stadium', 'no', 'die',
                  'penny', 'pea', 'soprano', 'concerto', 'tempo',
                  'virtuoso', 'bandit', 'dogma', 'lemma', 'cherub',
                  'seraph', 'aquarium', 'auditorium', 'symposium',
                  'forum', 'medium', 'vacuum', 'cactus', 'fungus',
                  'cloth', 'hoof', 'scarf', 'dwarf', 'wharf', 'ghetto',
                  'tobacco', 'zero', 'halo', 'banjo', 'buffalo', 'cargo',
                  'mosquito', 'motto', 'tornado', 'volcano', 'stucco',
                  'salvo', 'bravado', 'vertigo', 'lat', 'ax', 'apex',
                  'vertex', 'cortex', 'appendix', 'bureau', 'tableau'}

# Spelling of -ing forms that the rules below would get wrong.
ING_OVERRIDE = {'singe': 'singeing', 'be': 'being', 'tinge': 'tingeing',
                'swinge': 'swingeing', 'whinge': 'whingeing'}

# Verbs left out of VERB because their third person is irregular.
IRREGULAR_THIRD = {'be', 'have', 'do', 'go', 'can', 'may', 'must', 'shall',
                   'will', 'ought'}

VOWELS = set('aeiou')

# Beginnings where the first letter gives the wrong article ("an unicorn",
# "a hour"); such words are kept out of NOUN and ADJECTIVE.
SOUND_TRAPS = ('uni', 'use', 'usu', 'usa', 'ute', 'uti', 'ura', 'ure', 'uro',
               'uku', 'ubiq', 'eu', 'ewe', 'one', 'once', 'hour', 'honor',
               'honour', 'honest', 'heir')
WORD_RE = re.compile(r"^[a-z](?:[a-z' ]*[a-z])?$")
ADJ_MARK_RE = re.compile(r'\([a-z]+\)$')


class Rng:
    """splitmix64: tiny, fully specified, the same on every Python."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFFFFFFFFFF

    def next64(self):
        self.state = (self.state + 0x9E3779B97F4A7C15) & 0xFFFFFFFFFFFFFFFF
        z = self.state
        z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) & 0xFFFFFFFFFFFFFFFF
        z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & 0xFFFFFFFFFFFFFFFF
        return z ^ (z >> 31)

    def below(self, n):
        # Rejection sampling keeps the draw unbiased.
        limit = (1 << 64) - ((1 << 64) % n)
        while True:
            x = self.next64()
            if x < limit:
                return x % n

    def shuffle(self, items):
        for i in range(len(items) - 1, 0, -1):
            j = self.below(i + 1)
            items[i], items[j] = items[j], items[i]


# ptrs: (symbol, target offset, target part of speech); links: the same
# with the numbers of the source and target words (0 for the whole synset).
Synset = collections.namedtuple('Synset', 'lex words ptrs frames gloss links')


def read_data(wndir, pos):
    """Read data.<pos>: offset -> Synset."""
    synsets = {}
    with open(os.path.join(wndir, 'data.' + pos), encoding='latin-1') as f:
        for line in f:
            if line.startswith('  '):
                continue
            head, _, gloss = line.partition(' | ')
            p = head.split()
            off, lex = p[0], int(p[1])
            wcnt = int(p[3], 16)
            words = [ADJ_MARK_RE.sub('', w) for w in p[4:4 + 2 * wcnt:2]]
            i = 4 + 2 * wcnt
            pcnt = int(p[i])
            i += 1
            ptrs, links = [], []
            for _ in range(pcnt):
                ptrs.append((p[i], p[i + 1], p[i + 2]))
                links.append((p[i], p[i + 1], p[i + 2], int(p[i + 3][:2], 16),
                              int(p[i + 3][2:], 16)))
                i += 4
            frames = set()
            if pos == 'verb' and i < len(p):
                fcnt = int(p[i])
                i += 1
                for _ in range(fcnt):
                    frames.add(int(p[i + 1]))
                    i += 3
            synsets[off] = Synset(lex, words, ptrs, frames, gloss.strip(),
                                  links)
    return synsets


def read_index(wndir, pos):
    """Read index.<pos>: list of (lemma, sense count, [offsets])."""
    out = []
    with open(os.path.join(wndir, 'index.' + pos), encoding='latin-1') as f:
        for line in f:
            if line.startswith('  '):
                continue
            p = line.split()
            lemma, scnt, pcnt = p[0], int(p[2]), int(p[3])
            offs = p[6 + pcnt:]
            out.append((lemma, scnt, offs))
    return out


def read_counts(wndir):
    """Sum cntlist.rev tag counts per (lemma, pos letter)."""
    pos_of = {'1': 'n', '2': 'v', '3': 'a', '4': 'r', '5': 'a'}
    freq = collections.Counter()
    with open(os.path.join(wndir, 'cntlist.rev'), encoding='latin-1') as f:
        for line in f:
            key, _, cnt = line.split()
            lemma, _, rest = key.partition('%')
            freq[(lemma.lower(), pos_of[rest[0]])] += int(cnt)
    return freq


def reads_both_ways(syns):
    """True when WordNet's frames offer a verb both alone ("Somebody
    ----s") and with an object ("Somebody ----s something") among its
    first senses, in one sense or in two ("write", "paint").  The frames
    are loose ("bellow the craters"), so the readings decide the rest."""
    first = syns[:BOTH_WAYS_SENSES]
    return any(s.frames & ALONE_FRAMES for s in first) and \
        any(s.frames & OBJECT_FRAMES for s in first)


def read_exc(wndir, pos):
    """Read <pos>.exc as base -> [inflected forms] (file order)."""
    out = collections.defaultdict(list)
    with open(os.path.join(wndir, pos + '.exc'), encoding='latin-1') as f:
        for line in f:
            form, *bases = line.split()
            for b in bases:
                out[b].append(form)
    return out


# --- spelling -----------------------------------------------------------

def correct_plural_rule(w):
    """The plural by ordinary spelling rules (also +es after z)."""
    if w.endswith('z'):
        if is_short_cvc(w):
            return None             # whiz: whizzes or whizes?
        return w + 'es'             # waltzes (quizzes comes from noun.exc)
    return plural(w)


def article_ok(w):
    """True when "a"/"an" chosen by the first letter is right."""
    return not w.startswith(SOUND_TRAPS)


def plural_of_word(w, noun_exc, known):
    """Plural of one word, or None when unsure."""
    if w.endswith(INVARIANT_ENDINGS) or w.endswith('ese'):
        return None
    if w == 'man' or w.endswith('woman'):
        return w[:-3] + 'men'
    if w.endswith('man') and len(w) >= 6 and w not in NOT_MAN_COMPOUNDS:
        head = w[:-3]
        if head in known or head.endswith('s') and head[:-1] in known:
            return head + 'men'     # fireman, craftsman
        return None                 # cannot tell
    exc = [e for e in noun_exc.get(w, ()) if '_' not in e and '-' not in e]
    if exc and w not in REGULAR_ANYWAY:
        e = exc[0]
        if w.endswith(('f', 'fe')) and e.endswith('ves'):
            return e
        if w.endswith('o') and e == w + 'es':
            return e
        if w.endswith('is') and e == w[:-2] + 'es':
            return e
        if w.endswith('z') and e == w + w[-1] + 'es':
            return e
        if not e.startswith(w):
            # child -> children, foot -> feet, mouse -> mice, criteria...
            if w.endswith('a') and e.endswith('ae'):
                return None
            return e
        if e.endswith('en'):        # ox -> oxen
            return e
        # Other entries (cryings, gasses, taxies) are analyser aids.
    if w.endswith('s') and not w.endswith(('ss', 'us')):
        return None                 # looks plural already, or unsure
    if w.endswith('is') or w.endswith(('ix', 'ex')) and w in noun_exc:
        return None
    if w.endswith('o') and w in noun_exc:
        return None
    return correct_plural_rule(w)


PREPOSITIONS = {'of', 'in', 'on', 'at', 'to', 'for', 'by', 'with', 'from',
                'under', 'over', 'the', 'a', 'an', 'and', 'or', 'de', 'du',
                'la', 'le', 'von', 'van', 'del'}


def plural_of(lemma, noun_exc, known):
    words = lemma.split(' ')
    if any(w in PREPOSITIONS for w in words):
        return None
    last = plural_of_word(words[-1], noun_exc, known)
    if last is None:
        return None
    return ' '.join(words[:-1] + [last])


def is_short_cvc(w):
    """One-syllable consonant-vowel-consonant verb such as run, stop, pat."""
    v = w.replace('qu', 'kw')
    if len(v) < 2 or v[-1] in VOWELS or v[-1] in 'wxy':
        return False
    groups = re.findall(r'[aeiouy]+', v[1:]) + (
        [v[0]] if v[0] in VOWELS else [])
    if len(groups) != 1:
        return False
    return len(groups[0]) == 1 and v[-2] in VOWELS


def ing_of_word(w, verb_exc):
    if w in ING_OVERRIDE:
        return ING_OVERRIDE[w]
    exc = [f for f in verb_exc.get(w, ()) if f.endswith('ing')]
    if w.endswith('et') and len(re.findall(r'[aeiouy]+', w)) > 1:
        exc = []                    # ricocheting, crocheting: no doubling
    for f in exc:
        if f == w + w[-1] + 'ing' or f == w + 'king':
            return f
        if w.endswith('ie') and f == w[:-2] + 'ying':
            return f
        if f == w + 'ing' and w.endswith(('y', 'l')):
            return f
    if w.endswith('ie'):
        if len(w) <= 3:
            return w[:-2] + 'ying'  # die, lie, tie, vie
        return None                 # birdie, stymie: unsure
    if w.endswith(('ee', 'oe', 'ye')):
        return w + 'ing'
    if w.endswith('e'):
        if len(w) <= 2:
            return None
        return w[:-1] + 'ing'
    if w.endswith('c'):
        return None
    if is_short_cvc(w):
        return None                 # would need doubling we cannot confirm
    return w + 'ing'


def ing_of(lemma, verb_exc):
    words = lemma.split(' ')
    first = ing_of_word(words[0], verb_exc)
    if first is None:
        return None
    return ' '.join([first] + words[1:])


def regular_third_ok(w):
    """True when the generator's third person of w is right."""
    if w in IRREGULAR_THIRD:
        return False
    if w.endswith(('x', 'z', 'ch', 'sh')):
        return False                # watches, fixes: the generator adds s
    if w.endswith('o') and len(w) > 1 and w[-2] not in VOWELS:
        return False                # goes, vetoes
    return True


def adjective_ok(w):
    """Adjectives that take plain -ly and -ness as the generator makes them."""
    if w.endswith(('ic', 'll', 'ue')):
        return False
    if w.endswith('le') and len(w) > 2 and w[-3] not in VOWELS:
        return False
    if w.endswith('y') and (w[-2] in VOWELS or
                            not VOWELS & set(w[:-1])):
        return False                # grey -> greily, shy -> shily
    return article_ok(w)


# --- building -----------------------------------------------------------

def clean(word, banned):
    """True unless the word or one of its parts is unwanted."""
    if word in banned or any(p in word for p in STOP_PIECES):
        return False
    return not any(t in banned for t in word.split(' ')) or \
        ' ' not in word


def good_form(word, max_words):
    return (3 <= len(word) <= MAX_LEN and WORD_RE.match(word) is not None
            and '  ' not in word and len(word.split(' ')) <= max_words)


def countable(gloss):
    """A first sense glossed "a ...", "an ...", "any ..." names a thing that
    can be counted; mass nouns are glossed without an article ("negotiation
    between nations", "structure built of stone")."""
    return gloss.split(' ', 1)[0].lower() in COUNT_GLOSS_STARTS


def read_word_list(path):
    """The lower-case words of a word list, one a line."""
    with open(path, encoding='utf-8', errors='replace') as f:
        return {w for w in (line.strip() for line in f)
                if w and w.islower() and w.isascii() and "'" not in w}


def list_file_lines(name):
    """The lines of a list beside this script, without # comments."""
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), name)
    with open(path, encoding='ascii') as f:
        return [line.strip() for line in f
                if line.strip() and not line.startswith('#')]


def read_list_file(name):
    """The words of a list beside this script: one a line, # comments."""
    return {line.lower() for line in list_file_lines(name)}


def read_readings(name, readings):
    """word -> reading, from a list beside this script."""
    return parse_readings(name, list_file_lines(name), readings)


def parse_readings(name, lines, readings):
    """word -> reading, from lines that hold a word and one of the
    readings; anything else is an error that names the line, as a
    mistyped reading would silently drop a word."""
    found = {}
    for line in lines:
        word, _, reading = line.rpartition(' ')
        if not word or reading not in readings:
            raise ValueError('%s: not "word reading": %r' % (name, line))
        if word in found:
            raise ValueError('%s: %r read twice' % (name, word))
        found[word] = reading
    return found


# British spellings that the American lists keep as variants; a word is
# left out when its American spelling is a word as well.
BRITISH = ((re.compile(r'll(?=(?:ed|er|ers|ing|ings|ery)$)'), 'l'),
           (re.compile(r'(?<=[tb])re$'), 'er'),
           (re.compile(r'(?<=[tb])res$'), 'ers'),
           (re.compile(r'ogue$'), 'og'),
           (re.compile(r'is(?=(?:e|ed|es|ing|ation|ations)$)'), 'iz'),
           (re.compile(r'ys(?=(?:e|ed|es|ing)$)'), 'yz'),
           (re.compile(r'grey'), 'gray'),
           (re.compile(r'our(?=(?:s|ed|ing|ful|ite)?$)'), 'or'),
           (re.compile(r'mme$'), 'm'),
           (re.compile(r'ise$'), 'ice'))


def british(word, words):
    """True when a word of the text has an American spelling in words."""
    for token in word.split(' '):
        for pattern, american in BRITISH:
            other = pattern.sub(american, token)
            if other != token and other in words:
                return True
    return False


# Spellings that make two lemmas of one synset variants of one word:
# "smoulder" and "smolder", "practise" and "practice", "eery" and "eerie",
# "brusk" and "brusque", "rime" and "rhyme".
VARIANT_SHAPES = ((re.compile(r'que$'), 'k'), (re.compile(r'ie$'), 'y'),
                  (re.compile(r'ou(?=[lr])'), 'o'), (re.compile(r'is(?=e)'), 'iz'),
                  (re.compile(r'ys(?=e)'), 'yz'), (re.compile(r'ce$'), 'se'),
                  (re.compile(r're$'), 'er'), (re.compile(r'hy'), 'i'),
                  (re.compile(r'([a-z])\1'), r'\1'))


def variant_key(word):
    for pattern, plain in VARIANT_SHAPES:
        word = pattern.sub(plain, word)
    return word


def spelling_variant(word, syns, use):
    """True when a synonym of the word's first senses is another spelling
    of it that is used more often, or as often and sorts first: the word
    is then the odd or British spelling ("smouldering", "practising")."""
    key = variant_key(word)
    for s in syns[:2]:
        for other in s.words:
            other = other.lower()
            if other != word and '_' not in other and \
                    variant_key(other) == key and \
                    (use(other), word) >= (use(word), other):
                return True
    return False


PARTS_OF_SPEECH = ('noun', 'verb', 'adj', 'adv')
# The letter of a part of speech in the sense-tagged counts.
LETTER = {'noun': 'n', 'verb': 'v', 'adj': 'a', 'adv': 'r'}

# What the selection reads: the word lists, the stop list, the mass nouns
# and WordNet's synsets, indexes, counts and exception lists.
Sources = collections.namedtuple(
    'Sources', 'common_words small_words form_words stop_words '
    'mass_nouns verb_readings pastime_readings adjective_readings data '
    'index freq noun_exc verb_exc')


def read_sources(wndir, common_list, form_list):
    common_words = read_word_list(common_list)
    form_words = read_word_list(form_list) | common_words
    index = {p: read_index(wndir, p) for p in PARTS_OF_SPEECH}
    return Sources(
        common_words=common_words, small_words=read_word_list(SMALL_LIST),
        form_words=form_words,
        stop_words=load_stop_words(),
        mass_nouns=read_list_file('mass_nouns.txt'),
        verb_readings=read_readings('verb_readings.txt', VERB_READINGS),
        pastime_readings=read_readings('pastime_readings.txt',
                                       PASTIME_READINGS),
        adjective_readings=read_readings('adjective_readings.txt',
                                         ADJECTIVE_READINGS),
        data={p: read_data(wndir, p) for p in PARTS_OF_SPEECH}, index=index,
        freq=read_counts(wndir),
        noun_exc=read_exc(wndir, 'noun'), verb_exc=read_exc(wndir, 'verb'))


def banned_words(data, index):
    """The words dropped in every part of speech, and those dropped in one.

    Every lemma string (space form) with a sense marked as obscene or
    disparaging is dropped, and so is, in its part of speech, every lemma
    whose first senses (the ones a reader thinks of) are slang or worded as
    crude or adult: "hot" and "heavy" keep their rare senses, and the
    adjective "bitter" its noun.  Adverbs made from a banned adjective
    ("smuttily") go as well.
    """
    # Usage-domain synsets that mark bad words.
    bad_domains = {off for off, s in data['noun'].items()
                   if any(w.lower() in BAD_USAGE_HEADS for w in s.words)}
    # Slang stops a word in its first senses only ("square", "tight" and
    # "clean" have slang senses far down); the other marks in any sense.
    offensive_domains = {off for off, s in data['noun'].items()
                         if any(w.lower() in BAD_USAGE_HEADS - {'slang'}
                                for w in s.words)}
    banned = set()
    banned_as = {pos: set() for pos in data}
    for pos, syns in data.items():
        for s in syns.values():
            if any(sym == ';u' and tgt in offensive_domains
                   for sym, tgt, _ in s.ptrs):
                for w in s.words:
                    banned.add(w.lower().replace('_', ' '))
    for pos in data:
        for lemma, _, offs in index[pos]:
            if any(BAD_GLOSS.search(definition(data[pos][o].gloss)) or any(
                    sym == ';u' and tgt in bad_domains
                    for sym, tgt, _ in data[pos][o].ptrs)
                   for o in offs[:BAD_GLOSS_SENSES]):
                banned_as[pos].add(lemma.lower().replace('_', ' '))
    for s in data['adv'].values():
        for sym, tgt, tpos in s.ptrs:
            if sym == '\\' and tgt in data['adj'] and any(
                    w.lower() in banned | banned_as['adj']
                    for w in data['adj'][tgt].words):
                for w in s.words:
                    banned.add(w.lower().replace('_', ' '))
    return banned, banned_as


def adverb_base_counts(data, index, freq):
    """An adverb is about as common as the adjective it is made from: the
    tag count of that adjective, per adverb lemma."""
    adj_freq = {}
    for lemma, _, offs in index['adj']:
        for o in offs:
            adj_freq[o] = max(adj_freq.get(o, 0), freq[(lemma, 'a')])
    adv_base = collections.Counter()
    for lemma, _, offs in index['adv']:
        for o in offs:
            for sym, tgt, tpos in data['adv'][o].ptrs:
                if sym == '\\' and tpos in 'as':
                    adv_base[lemma] = max(adv_base[lemma],
                                          adj_freq.get(tgt, 0))
    return adv_base


# What the noun rules know of a noun lemma: its first sense, the kinds
# above that sense, whether it is everyday and a mass noun, its number of
# words and its score.
NounFacts = collections.namedtuple(
    'NounFacts', 'word first above everyday mass nwords score')


class Selection:
    """The candidates of every category, and the rules that choose them.

    Each rule that can drop a word returns the name of the rule when it
    does, and None when the word goes on; the candidates are in cands,
    category bit -> word -> score.
    """

    def __init__(self, sources):
        self.src = sources
        data, index = sources.data, sources.index
        self.banned, self.banned_as = banned_words(data, index)
        self.adv_base = adverb_base_counts(data, index, sources.freq)
        self.offsets = {p: {lemma: offs for lemma, _, offs in index[p]}
                        for p in index}
        self.quantity_nouns = {
            lemma for lemma, _, offs in index['noun']
            if data['noun'][offs[0]].lex == LEX['noun.quantity']}
        self.known = {lemma for p in index.values() for lemma, _, _ in p}
        self.lemmas_of = {(lemma, p) for p in index for lemma, _, _ in index[p]}
        self.verb_thirds = {third_person(lemma)
                            for lemma, _, _ in index['verb']}
        self.cands = {bit: {} for bit in TARGET}
        # Verbs the frames offer both ways, and adjectives whose forms
        # WordNet knows, that nobody has read yet.
        self.unread_verbs = set()
        self.unread_adjectives = set()

    # --- what WordNet says of a lemma

    def linked(self, pos, lemma, symbols, target_pos):
        """The lemmas that a lemma's senses point to with one of the
        symbols, word to word (or from its whole synset)."""
        data = self.src.data
        found = set()
        offs = self.offsets[pos].get(lemma.replace(' ', '_'), ())
        for o in offs:
            s = data[pos][o]
            own = [n for n, w in enumerate(s.words, 1) if w.lower() == lemma]
            for sym, tgt, tpos, src, dst in s.links:
                if sym not in symbols or tpos not in target_pos or \
                        src and src not in own:
                    continue
                words = data['adj' if tpos in 'as' else
                             {'n': 'noun', 'v': 'verb', 'r': 'adv'}[tpos]][
                    tgt].words
                for n, w in enumerate(words, 1):
                    if not dst or dst == n:
                        found.add(w.lower())
        return found

    def kinds(self, offset, depth=12):
        """The words of every noun synset above a noun synset."""
        nouns = self.src.data['noun']
        found, todo = set(), [offset]
        while todo and depth:
            depth -= 1
            above = []
            for o in todo:
                for sym, tgt, tpos in nouns[o].ptrs:
                    if sym in ('@', '@i') and tpos == 'n':
                        found.update(w.lower() for w in nouns[tgt].words)
                        above.append(tgt)
            todo = above
        return found

    def main_use(self, word, pos):
        """True unless the word is used far more often in another part of
        speech ("meet" is hardly a noun, "water" hardly a verb)."""
        freq = self.src.freq
        lemma = word.replace(' ', '_')
        own = freq[(lemma, LETTER[pos])] * MAIN_USE_FACTOR.get(pos, 2)
        return all(own >= freq[(lemma, LETTER[other])]
                   for other in ('noun', 'verb', 'adj') if other != pos)

    # --- the lemmas

    def score(self, pos, lemma, scnt):
        """How common a lemma is in a part of speech: its tag count, its
        number of senses and, for an adverb, its adjective's tag count."""
        return (self.src.freq[(lemma, LETTER[pos])], scnt,
                self.adv_base[lemma] if pos == 'adv' else 0)

    def lemma_rule(self, pos, lemma, scnt, offs):
        """The rule that drops a lemma of WordNet's index in this part of
        speech, or None."""
        src = self.src
        syns = [src.data[pos][o] for o in offs]
        word = lemma.replace('_', ' ')
        if not clean(word, self.banned):
            return 'unwanted word'
        if word in self.banned_as[pos]:
            return 'crude in this part of speech'
        if stop_hit(word, src.stop_words):
            return 'stop list'
        # The lemma must occur in lower case.
        if not any(lemma in s.words for s in syns):
            return 'proper name'
        if any(dark_sense(pos, n, s.gloss) or
               stop_hit(definition(s.gloss), src.stop_words)
               for n, s in enumerate(syns[:DARK_SENSES[pos]])):
            return 'dark sense'
        if lemma in RARE_SPELLINGS or spelling_variant(
                lemma, syns, lambda w: src.freq[(w, LETTER[pos])]):
            return 'other spelling'
        if self.score(pos, lemma, scnt)[0] < MIN_COUNT[pos]:
            return 'rare in this part of speech'
        return None

    def entries(self):
        """(word, part of speech, offsets, score) of every lemma kept."""
        for pos in PARTS_OF_SPEECH:
            for lemma, scnt, offs in self.src.index[pos]:
                if self.lemma_rule(pos, lemma, scnt, offs) is None:
                    yield (lemma.replace('_', ' '), pos, offs,
                           self.score(pos, lemma, scnt))

    # --- the candidates

    def offer(self, bit, word, score, *forms, rare_forms=()):
        """Makes the word a candidate of the category unless a rule drops
        it; the forms are judged as well."""
        src = self.src
        if not clean(word, self.banned):
            return 'unwanted word'
        if not good_form(word, 3):
            return 'shape'
        if not within(src.common_words, word):
            return 'not a common word'
        if not within(src.form_words, *forms, *rare_forms):
            return 'form not a word'
        if any(british(t, src.form_words) for t in (word,) + forms):
            return 'British spelling'
        if any(stop_hit(t, src.stop_words)
               for t in (word,) + forms + rare_forms):
            return 'stop list'
        old = self.cands[bit].get(word)
        if old is None or score > old:
            self.cands[bit][word] = score
        return None

    def select(self, word, pos, offs, score):
        """Offers a kept lemma to the categories of its part of speech."""
        syns = [self.src.data[pos][o] for o in offs]
        if pos == 'noun':
            self.select_noun(word, syns, self.kinds(offs[0]), score)
        elif pos == 'verb' and ' ' not in word:
            self.select_verb(word, syns, score)
        elif pos == 'adj':
            self.select_adjective(word, score)
        elif pos == 'adv':
            self.select_adverb(word, syns[0], score)

    def select_noun(self, word, syns, above, score):
        """Offers a noun that is not far more often another part of speech
        to NOUN, PLURAL, SNOUN and, in phrases, ADVERB; above are the kinds
        above its first sense."""
        first = syns[0]
        nwords = len(word.split(' '))
        everyday = score[0] >= NOUN_MIN_COUNT or \
            nwords == 1 and word in self.src.small_words
        mass = word in self.src.mass_nouns or \
            word.split(' ')[-1] in self.src.mass_nouns
        if not self.main_use(word, 'noun'):
            return
        noun = NounFacts(word, first, above, everyday, mass, nwords, score)
        pl = self.offer_thing(noun)
        self.offer_shouts(noun, pl)
        self.offer_adverb_phrases(noun, pl)

    def is_thing(self, noun):
        """A concrete, everyday thing: NOUN and PLURAL take only these."""
        word, first, above = noun.word, noun.first, noun.above
        return first.lex in COUNTABLE_LEX and noun.everyday and (
            not word.endswith('ing') or first.lex in THING_LEX) and \
            not word.endswith(ABSTRACT_ENDINGS) and \
            word not in NOUN_MISFITS and \
            not above & TECHNICAL_KINDS and (
                first.lex != LEX['noun.person'] or
                above & PERSON_KINDS and
                not above & PERSON_UNWANTED_KINDS)

    def offer_thing(self, noun):
        """Offers a thing's plural to PLURAL and the thing to NOUN when
        the generator's plural is right; gives the plural or None."""
        word, first = noun.word, noun.first
        if not (self.is_thing(noun) and countable(first.gloss) and
                noun.nwords <= 2 and good_form(word, 2) and not noun.mass):
            return None
        pl = plural_of(word, self.src.noun_exc, self.known)
        if pl is not None and first.lex in MASS_PRONE_LEX and \
                pl in self.verb_thirds:
            pl = None       # "honeys": a verb form, not a plural
        if pl is not None and pl not in self.banned:
            self.offer(PLURAL, pl, noun.score)
            if pl == plural(word) and article_ok(word):
                self.offer(NOUN, word, noun.score, pl)
        return pl

    def offer_shouts(self, noun, pl):
        """Offers to SNOUN the foods, small animals and things shouted in
        the plural, the sweets shouted in the singular and the words for
        nonsense."""
        word, first, above = noun.word, noun.first, noun.above
        small_words = self.src.small_words
        food = (first.lex == SNOUN_FOOD_LEX or
                first.lex == LEX['noun.plant'] and
                above & SNOUN_PLANT_KINDS) and \
            not above & SNOUN_UNWANTED_KINDS and noun.everyday and \
            word not in SNOUN_MISFITS and noun.nwords == 1
        # A food glossed without "a" may still be counted ("pretzel:
        # glazed and salted cracker"); its plural is shouted when the
        # plural is a word of the small list ("Pretzels!").
        shout_pl = pl
        if food and pl is None and not noun.mass:
            shout_pl = plural_of(word, self.src.noun_exc, self.known)
            if shout_pl not in small_words or shout_pl in self.verb_thirds:
                shout_pl = None
        if food and shout_pl is not None and \
                len(shout_pl) <= SNOUN_MAX_LEN and shout_pl.endswith('s'):
            self.offer(SNOUN, shout_pl, noun.score)   # "Pickles!"
        elif food and len(word) <= SNOUN_MAX_LEN and \
                above & SNOUN_SWEET_KINDS and word in small_words:
            self.offer(SNOUN, word, noun.score)       # "Fudge!", "Mustard!"
        critter = first.lex == LEX['noun.animal'] and \
            above & SNOUN_CRITTER_KINDS
        trinket = first.lex == LEX['noun.artifact'] and \
            above & SNOUN_THING_KINDS
        if noun.nwords == 1 and (critter or trinket) and pl is not None and \
                word not in SNOUN_MISFITS and \
                len(pl) <= SNOUN_MAX_LEN and pl.endswith('s') and \
                noun.everyday:
            self.offer(SNOUN, pl, noun.score)         # "Rats!", "Galoshes!"
        if noun.nwords == 1 and above & SNOUN_NONSENSE_KINDS and \
                len(word) <= SNOUN_MAX_LEN and \
                word not in SNOUN_MISFITS and \
                not word.endswith(ABSTRACT_ENDINGS + ('ing',)):
            self.offer(SNOUN, word, noun.score)       # "Balderdash!"

    def offer_adverb_phrases(self, noun, pl):
        """Offers to ADVERB the phrases of a pattern and a NOUN candidate
        ("like a walrus", "with a spoon") and "with great" and a feeling."""
        word, first, above = noun.word, noun.first, noun.above
        if noun.nwords == 1 and not noun.mass and pl == plural(word) and \
                article_ok(word) and word in self.cands[NOUN]:
            for opener, wanted, unwanted in PHRASE_PATTERNS:
                alive = first.lex in LIVING_LEX
                if above & wanted and not above & unwanted and \
                        (opener == 'like') == alive and \
                        word not in PHRASE_MISFITS:
                    self.offer(ADVERB,
                               '%s %s' % (opener, with_article(word)),
                               noun.score)
        if noun.nwords == 1 and first.lex == LEX[GREAT_LEX] and \
                not countable(first.gloss) and noun.score[0] >= 2 and \
                not word.endswith('s'):
            self.offer(ADVERB, 'with great ' + word, noun.score)

    def select_verb(self, word, syns, score):
        """Offers a verb's -ing form to PVERB when it names something one
        does with no object, and the verb to VERB when it reads both ways;
        the generator's forms of it must be right."""
        src = self.src
        ing = ing_of(word, src.verb_exc)
        if ing is None or ing in self.banned:
            return
        # The most common sense itself must read alone for an -ing form
        # ("obtain" reads alone only in a rare sense).
        if self.in_use_as_verb(word, score) and \
                word not in IRREGULAR_THIRD and \
                syns[0].frames & ALONE_FRAMES and \
                src.pastime_readings.get(ing) == PASTIME_READING_KEPT:
            self.offer(PVERB, ing, score)
        if ing != ing_form(word) or not regular_third_ok(word) or \
                third_person(word) == word:
            return
        # The reading decides, not the frames nor the counts: a reader who
        # found a verb reading both ways has seen it in use both ways
        # ("carve", "tickle" and "iron" are offered one way or untagged or
        # mostly nouns).  The frames tell which verbs to read next.
        reading = src.verb_readings.get(word)
        # One -ing form in five that the generator prints is made of a
        # VERB, so a verb whose -ing form reads as unfriendly stays out
        # ("tinkling").
        if reading == VERB_READING_KEPT and \
                src.pastime_readings.get(ing) != 'unfriendly':
            self.offer(VERB, word, score, third_person(word), ing)
        elif reading is None and reads_both_ways(syns):
            self.unread_verbs.add(word)

    def in_use_as_verb(self, word, score):
        """True when the counts show the word in use as a verb: not far
        more often another part of speech ("sonnet"), tagged or of two
        senses or a word of the small list ("skate"), and, untagged, no
        noun or adjective as well ("replete", "renegade", "rime")."""
        src = self.src
        familiar = score[0] >= 1 or score[1] >= 2 or word in src.small_words
        other_use = any((word, p) in self.lemmas_of for p in ('noun', 'adj'))
        return self.main_use(word, 'verb') and familiar and \
            (score[0] >= 1 or not other_use)

    def select_adjective(self, word, score):
        """Offers an adjective whose -ly adverb and -ness noun a reader
        found to be the words people use (adjective_readings.txt), and
        that are words of the large list.  A form of the large list can
        still be one nobody says ("salubriously", "agileness"), and one
        WordNet knows can be the rarer word ("braveness" beside bravery),
        so the reading decides; the adjectives whose forms WordNet or the
        middle-sized list knows ("happily", "happiness", "gaudily") are
        named when they have no reading yet."""
        src = self.src
        if ' ' in word or "'" in word or not adjective_ok(word) or \
                word in ADJECTIVE_MISREADS or NUMBER_RE.match(word) or \
                word in self.quantity_nouns:
            return
        ly, ness = ly_form(word), ness_form(word)
        reading = src.adjective_readings.get(word)
        if reading == ADJECTIVE_READING_KEPT:
            self.offer(ADJECTIVE, word, score, rare_forms=(ly, ness))
        elif reading is None and self.forms_known(word, ly, ness):
            self.unread_adjectives.add(word)

    def forms_known(self, word, ly, ness):
        """True when WordNet or the middle-sized list knows an adjective's
        -ly and -ness forms."""
        common = self.src.common_words
        return (word in self.linked('adv', ly, {'\\'}, 'as') or
                ly in self.offsets['adv'] or ly in common) and \
            (word in self.linked('noun', ness, {'+', '='}, 'as') or
             ness in self.offsets['noun'] or ness in common)

    def select_adverb(self, word, first, score):
        """Offers a manner adverb in -ly, or a phrase that opens with a
        preposition ("with gusto"); bare words such as "good", "north" and
        phrases such as "as such" do not end a clause well."""
        words = word.split(' ')
        shaped = word.endswith('ly') if len(words) == 1 else \
            words[0] in ADVERB_PHRASE_OPENERS
        if shaped and word not in NOT_CLAUSE_ENDING and \
                MANNER_GLOSS.match(first.gloss) and "'" not in word:
            self.offer(ADVERB, word, score)


def within(words, *texts):
    """True when every word of every text is in the word list."""
    return all(t in words for text in texts for t in text.split(' '))


def ordered_lines(cands):
    """The dictionary's lines: each category's most common words first, a
    word of several categories where its best category ranks it, words of
    equal rank shuffled among themselves with a fixed seed, so that no
    category's words come in long runs of one kind."""
    masks = collections.Counter()
    place = {}
    for bit, pool in cands.items():
        ranked = sorted(pool.items(),
                        key=lambda kv: (-kv[1][0], -kv[1][1], -kv[1][2],
                                        len(kv[0]), kv[0]))
        for rank, (word, _) in enumerate(ranked[:TARGET[bit]]):
            masks[word] |= bit
            place[word] = min(place.get(word, rank), rank)
    ties = list(masks)
    ties.sort()
    Rng(SEED).shuffle(ties)
    tie_order = {w: n for n, w in enumerate(ties)}
    order = sorted(masks, key=lambda w: (place[w], tie_order[w]))
    return split_snouns(['%d %s' % (masks[w], w) for w in order])


def select(sources):
    """The dictionary's lines from what the selection reads, and the verbs
    still to be read."""
    selection = Selection(sources)
    for entry in selection.entries():
        selection.select(*entry)
    return ordered_lines(selection.cands), {
        'verbs offered both ways': selection.unread_verbs,
        'adjectives whose forms WordNet knows': selection.unread_adjectives}


def build(wndir, common_list, form_list):
    return select(read_sources(wndir, common_list, form_list))


def split_snouns(lines):
    """Gives every SNOUN word a capital, on a line of its own.

    An exclamation noun is shouted ("Thunder!") and repeated after a "!"
    in the middle of a sentence, where nothing capitalises it, so it must
    carry its own capital; the same word keeps its small letter for its
    other categories on the line right after it.  Each category's
    candidates stay in the same order.
    """
    split = []
    for line in lines:
        mask, word = line.split(' ', 1)
        mask = int(mask)
        if mask & SNOUN:
            split.append('%d %s' % (SNOUN, word[0].upper() + word[1:]))
            mask &= ~SNOUN
        if mask:
            split.append('%d %s' % (mask, word))
    return split


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    ap.add_argument('wordnet_dir', help='folder with WordNet 3.0 data files '
                    '(e.g. /usr/share/wordnet)')
    ap.add_argument('output', help='dictionary file to write')
    ap.add_argument('--common', default=COMMON_LIST,
                    help='list of the common words that entries and their '
                    'plural, third person and -ing forms come from '
                    '(default %s)' % COMMON_LIST)
    ap.add_argument('--forms', default=FORM_LIST,
                    help='word list that judges the forms (default %s)'
                    % FORM_LIST)
    args = ap.parse_args(argv)
    lines, unread = build(args.wordnet_dir, args.common, args.forms)
    with open(args.output, 'wb') as f:
        for line in lines:
            f.write(line.encode('ascii') + b'\r\n')
    counts = collections.Counter()
    for line in lines:
        m = int(line.split(' ', 1)[0])
        for bit in TARGET:
            if m & bit:
                counts[bit] += 1
    names = dict(vf.DICTIONARY_BITS)
    print('%d lines written to %s' % (len(lines), args.output))
    for bit in sorted(names):
        print('  %-9s %5d' % (names[bit], counts[bit]))
    for kind, words in unread.items():
        if words:
            print('%d %s have no reading yet, for example: %s'
                  % (len(words), kind, ', '.join(sorted(words)[:10])))
    return 0


if __name__ == '__main__':
    sys.exit(main())
