#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace vorbix {

// A text longer than a capacity and what a cut to that capacity keeps of it.
struct Utf8CutCase {
  std::string what;
  std::string text;
  std::string kept;
};

// For a cut at `capacity`: a 2-, a 3- and a 4-byte character at every place where the cut
// splits it (the character goes whole) and where it ends just at the cut (it stays), and
// bytes 128 to 255 that form no valid character there (cut like any byte). The text before
// the character is `fill` letters, so the case suits a place that keeps letters as they are.
inline std::vector<Utf8CutCase> Utf8CutCases(std::size_t capacity, char fill = 'a') {
  struct Bytes {
    const char* what;
    std::string bytes;
    bool valid;
  };
  const Bytes kBytes[] = {
      {"2-byte e acute", "\xC3\xA9", true},
      {"3-byte euro sign", "\xE2\x82\xAC", true},
      {"4-byte emoji", "\xF0\x9F\x98\x80", true},
      {"no-break space, after the lowest 2-byte lead", "\xC2\xA0", true},
      {"U+10FFFF, the highest", "\xF4\x8F\xBF\xBF", true},
      {"overlong C0", "\xC0\xAF", false},
      {"overlong C1", "\xC1\xBF", false},
      {"overlong E0", "\xE0\x80\xAF", false},
      {"overlong F0", "\xF0\x80\x80\xAF", false},
      {"surrogate", "\xED\xA0\x80", false},
      {"above U+10FFFF", "\xF4\x90\x80\x80", false},
      {"lead F5", "\xF5\x80\x80\x80", false},
      {"lone continuation bytes", "\x80\xBF\x80", false},
      {"lead before a letter", "\xE2\x82Z", false},
      {"old code page letters", "\x82\x8A\xE9", false},
  };
  std::vector<Utf8CutCase> cases;
  for (const Bytes& b : kBytes) {
    for (std::size_t inside = 1; inside <= b.bytes.size(); ++inside) {
      if (inside > capacity) break;
      std::string before(capacity - inside, fill);
      std::string text = before + b.bytes + "tail";
      bool splits = inside < b.bytes.size();
      std::string kept = b.valid && splits ? before : text.substr(0, capacity);
      cases.push_back(
          {std::string(b.what) + ", " + std::to_string(inside) + " byte(s) before the cut", text,
           kept});
    }
  }
  // A character split by the cut but never finished: the text ends first.
  std::string unfinished = std::string(capacity - 1, fill) + "\xE2\x82";
  cases.push_back({"3-byte lead, text ends after one continuation byte", unfinished,
                   unfinished.substr(0, capacity)});
  return cases;
}

}  // namespace vorbix
