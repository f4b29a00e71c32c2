#include "sentences/built_in_sentence.h"

#include "lexicon/word_draw.h"
#include "lexicon/word_forms.h"
#include "sentences/phrase_builders.h"

namespace vorbix {
namespace {

// Grows a sentence from left to right; every piece is drawn at the moment it is added.
class SentenceBuilder {
 public:
  explicit SentenceBuilder(DrawContext& draws) : draws_(draws) {}

  void Add(std::string_view literal) { text_ += literal; }
  // The piece and the blank after it.
  void AddWord(const Text& piece) {
    text_ += piece;
    text_ += ' ';
  }
  // No, one or two adjectives.
  void AdjectiveRun() {
    if (draws_.Random(2) == 0) AddWord(DrawAdjective(draws_));
    if (draws_.Random(3) == 0) AddWord(DrawAdjective(draws_));
  }
  void AdverbialSlot() {
    if (draws_.Random(2) == 0) AddWord(DrawAdverbial(draws_));
  }
  // The plural subject, its verb and the adverbials around the verb.
  void PluralClause() {
    AdjectiveRun();
    AddWord(DrawPlural(draws_));
    AdverbialSlot();
    AddWord(DrawVerb(draws_));
    AdverbialSlot();
  }
  // The end mark takes the place of the last piece's blank; in a text that the capacity cut,
  // of its last character, all of it when that is a UTF-8 character of several bytes.
  Text Finish(char endMark) {
    if (!text_.empty()) {
      std::string_view text = text_.view();
      std::size_t last = text.size() - 1;
      text_.Truncate(last - Utf8BytesToDrop(text.substr(0, last), text.substr(last)));
      text_ += endMark;
    }
    text_ += ' ';
    return text_;
  }

 private:
  DrawContext& draws_;
  Text text_;
};

// A noun, one time in two with an adjective before it.
Text DrawObject(DrawContext& draws) {
  Text object = DrawNoun(draws);
  if (draws.Random(2) == 0) object = DrawAdjective(draws) + " " + object;
  return object;
}

// The object is drawn before its verb although it follows it in the text.
void VerbAndObject(SentenceBuilder& sentence, DrawContext& draws, Text (*drawVerb)(DrawContext&)) {
  Text object = DrawObject(draws);
  sentence.AddWord(drawVerb(draws));
  sentence.AddWord(WithArticle(object.view()));
  sentence.AdverbialSlot();
}

Text DrawOpener(DrawContext& draws) {
  Text opener = draws.Random(2) == 0 ? DrawAdverbial(draws) : DrawTrans(draws);
  return Capitalize(opener.view());
}

// The subject comes first of all, and its article follows its first word, the adjective
// when there is one.
Text DrawSubject(DrawContext& draws) {
  Text subject;
  if (draws.Random(2) == 0) subject = DrawAdjective(draws) + " ";
  subject += DrawNoun(draws);
  return Capitalize(WithArticle(subject.view()).view());
}

Text Remark(DrawContext& draws) {
  return Capitalize(DrawRemark(draws).view()) + "! ";
}

}  // namespace

Text BuildBuiltInSentence(DrawContext& draws) {
  SentenceBuilder sentence(draws);
  switch (draws.Random(6)) {
    case 0:
      sentence.Add("The ");
      sentence.PluralClause();
      return sentence.Finish('.');
    case 1:
      sentence.Add("Why do ");
      sentence.PluralClause();
      return sentence.Finish('?');
    case 2:
      sentence.Add(DrawOpener(draws));
      sentence.Add(" the ");
      sentence.PluralClause();
      return sentence.Finish('.');
    case 3:
      sentence.Add("Do ");
      sentence.AdjectiveRun();
      sentence.AddWord(DrawPlural(draws));
      sentence.AdverbialSlot();
      VerbAndObject(sentence, draws, DrawVerb);
      return sentence.Finish('?');
    case 4:
      sentence.AddWord(DrawSubject(draws));
      sentence.AdverbialSlot();
      VerbAndObject(sentence, draws, DrawThirdPersonVerb);
      return sentence.Finish('.');
    default:
      sentence.Add("The ");
      sentence.AdjectiveRun();
      sentence.AddWord(DrawNoun(draws));
      sentence.AdverbialSlot();
      sentence.AddWord(DrawThirdPersonVerb(draws));
      sentence.AdverbialSlot();
      return sentence.Finish('.');
  }
}

void BuiltInSentence(SentenceContext& context, bool sentenceStart) {
  context.Emit(sentenceStart, BuildBuiltInSentence(context.draws));
}

void EmitExclamation(SentenceContext& context, bool sentenceStart) {
  DrawContext& draws = context.draws;
  if (draws.savedPhrase.empty()) {
    Text first = draws.Random(2) == 0 ? DrawExclam(draws) : DrawAdverbial(draws);
    first = Capitalize(first.view());
    context.Emit(sentenceStart, first + "! ");
    draws.savedPhrase = first;  // replaces whatever the draw itself kept
  } else {
    context.Emit(sentenceStart, Remark(draws));
  }
  if (draws.Random(3) == 0) context.Emit(sentenceStart, Remark(draws));
}

}  // namespace vorbix
