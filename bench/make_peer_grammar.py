#!/usr/bin/env python3
"""Writes a PolyGen grammar with the same sentence shapes and word classes as our data files.

The grammar is the peer's side of the throughput comparison: one production of S per template
of the template file, seven more for the built-in statements, questions and exclamations, and
one non-terminal per word category holding every word of the word file. Markers inside words
become references to the matching class, so the peer has the same nesting work to do.

Usage: make_peer_grammar.py WORD_FILE TEMPLATE_FILE > peer.grm
       make_peer_grammar.py WORD_FILE TEMPLATE_FILE --check peer.grm

With --check it writes nothing and exits 1 when the committed grammar is not what the data
files make today (after a change to them: write it again with the first form).
"""

import io
import os
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools"))
import vorbix_formats as vf  # noqa: E402

CATEGORIES = vf.SECTION_NAMES
VARIABLES = vf.VARIABLES


def phrase_of(kind):
    """The non-terminal of the phrase a marker or keyword stands for: "ADJ" is Adj."""
    return kind.keyword.capitalize()


# Template keywords and the phrase each one stands for.
KEYWORDS = {kind.keyword: phrase_of(kind) for kind in vf.PHRASE_KINDS}

# Phrases built from the word classes, as the phrase builders build them.
PHRASES = """
Plural ::= [Adj] Plurals ;
Adverb ::= Adverbs | Adverbs | Phrase ;
Phrase ::= Prep the [Adj] Obj ;
Obj ::= Place | Noun ;
Plverb ::= Verb ^ "s" ;
Ness ::= Adj ^ "ness" ;
AdjRun ::= [Adj] [Adj] ;
"""

# The built-in statements and questions, and the exclamations.
BUILT_IN = [
    '"The" AdjRun Plural [Adverb] Verb [Adverb] ^ "."',
    '"Why" do AdjRun Plural [Adverb] Verb [Adverb] ^ "?"',
    '(Adverb | Trans) the AdjRun Plural [Adverb] Verb [Adverb] ^ "."',
    '"Do" AdjRun Plural [Adverb] Verb a [Adj] Noun [Adverb] ^ "?"',
    'a [Adj] Noun [Adverb] Plverb a [Adj] Noun [Adverb] ^ "."',
    '"The" AdjRun Noun [Adverb] Plverb [Adverb] ^ "."',
    '(Exclam | Adverb) ^ "!" [(Exclam | Adverb) ^ "!"]',
]

BUILT_PHRASES = set(re.findall(r"^(\w+) ::=", PHRASES, re.M))

def class_of(section):
    """The non-terminal of a word category's raw list: its marker's phrase, with an "s" when
    a phrase of that name is built from the list ("Plural ::= [Adj] Plurals")."""
    phrase = phrase_of(vf.KIND_OF_MARKER[section.marker])
    return phrase + ("s" if phrase in BUILT_PHRASES else "")


CLASS_OF = {section.name: class_of(section) for section in vf.SECTIONS}

# Markers inside word entries and the phrase each one stands for, as the generator reads them.
MARKERS = {kind.marker: phrase_of(kind) for kind in vf.PHRASE_KINDS}


def quoted(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def literal_atom(text):
    """A literal run; one that starts with punctuation is glued to what stands before it."""
    text = text.strip()
    return ("^ " if text[0] in ".,!?:;" else "") + quoted(text)


def dos_lines(path):
    with open(path, "rb") as f:
        data = f.read().split(b"\x1a")[0].decode("latin-1")
    return data.replace("\r\n", "\n").replace("\r", "\n").split("\n")


def read_word_file(path):
    words = {c: [] for c in CATEGORIES}
    current = None
    for line in dos_lines(path):
        line = line.strip(" \b")
        if not line or line.startswith(";"):
            continue
        if line.startswith(":"):
            name = line[1:].upper()
            if name == "END":
                break
            current = name if name in words else current
            continue
        if current:
            words[current].append(line[:21])
    return words


def entry_atoms(entry):
    """A word entry as PolyGen atoms: literal runs quoted, markers as their phrase."""
    atoms, literal = [], ""
    for ch in entry:
        if ch in MARKERS:
            if literal.strip():
                atoms.append(literal_atom(literal))
            literal = ""
            atoms.append(MARKERS[ch])
        elif ch != "[":
            literal += ch
    if literal.strip():
        atoms.append(literal_atom(literal))
    return " ".join(atoms) if atoms else '""'


def read_templates(path):
    templates = []
    for line in dos_lines(path):
        line = line.strip(" \b")
        if not line or line.startswith(";"):
            continue
        if line.upper() == ":END":
            break
        if line.startswith("-"):
            templates.append({"variables": {}, "text": []})
        elif templates and line.startswith(":") and len(line) > 2 and line[2] == "=":
            keyword = line[3:].upper()
            templates[-1]["variables"][line[1]] = KEYWORDS.get(keyword, "Noun")
        elif templates and not line.startswith(":"):
            templates[-1]["text"].append(line)
    return [t for t in templates if t["text"]]


def template_atoms(template):
    atoms, literal = [], ""
    text = " ".join(template["text"])
    for i, ch in enumerate(text):
        if ch in VARIABLES and ch in template["variables"]:
            if literal.strip():
                atoms.append(literal_atom(literal))
            literal = ""
            if i > 0 and text[i - 1] == "[":
                atoms.append("a")
            atoms.append(template["variables"][ch])
        elif not (ch == "[" and i + 1 < len(text) and text[i + 1] in VARIABLES):
            literal += ch
    if literal.strip():
        atoms.append(literal_atom(literal))
    return " ".join(atoms)


def write_grammar(word_file, template_file, out):
    words = read_word_file(word_file)
    templates = read_templates(template_file)
    out.write("(* Written by bench/make_peer_grammar.py from the word file and the template file:\n")
    out.write("   %d templates and %d built-in shapes; words per class: %s. *)\n\n" % (
        len(templates), len(BUILT_IN),
        ", ".join("%s %d" % (c, len(words[c])) for c in CATEGORIES)))
    productions = [template_atoms(t) for t in templates] + BUILT_IN
    out.write('I ::= "A peer grammar made from the Vorbix data files" ;\n\n')
    out.write("S ::=\n    " + "\n  | ".join(productions) + "\n  ;\n")
    out.write(PHRASES)
    for category in CATEGORIES:
        entries = words[category] or ["nothing"]
        out.write("\n%s ::=\n    " % CLASS_OF[category])
        out.write("\n  | ".join(entry_atoms(e) for e in entries) + "\n  ;\n")


def main():
    if len(sys.argv) == 3:
        write_grammar(sys.argv[1], sys.argv[2], sys.stdout)
        return 0
    if len(sys.argv) == 5 and sys.argv[3] == "--check":
        made = io.StringIO()
        write_grammar(sys.argv[1], sys.argv[2], made)
        with open(sys.argv[4], encoding="latin-1", newline="") as f:
            if f.read() == made.getvalue():
                return 0
        print("%s is not what %s makes of %s and %s today; write it again with:\n"
              "  python3 bench/make_peer_grammar.py %s %s > %s"
              % (sys.argv[4], sys.argv[0], sys.argv[1], sys.argv[2], sys.argv[1], sys.argv[2],
                 sys.argv[4]), file=sys.stderr)
        return 1
    sys.exit(__doc__)


if __name__ == "__main__":
    sys.exit(main())
