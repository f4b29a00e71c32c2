#include "common/resolve_ignoring_case.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>

#include "common/text_helpers.h"

namespace vorbix {
namespace {

// A disk of exactly these paths; an entry of a directory ("/d/", "" or "./") is a path that
// adds one name to it, and the first in byte order that matches ignoring case is taken.
struct FakeDisk {
  std::set<std::string> paths;
  int matches = 0;  // calls of the match

  std::string Resolve(std::string_view path) {
    return ResolveIgnoringCase(
        path, [this](const std::string& p) { return paths.count(p) > 0; },
        [this](const std::string& directory, std::string_view name) -> std::optional<std::string> {
          ++matches;
          for (const std::string& p : paths) {
            std::string_view rest =
                std::string_view(p).substr(std::min(directory.size(), p.size()));
            if (!p.starts_with(directory) || rest.find('/') != std::string_view::npos) continue;
            if (MatchesUpperCase(rest, UpperCase(name).view())) return std::string(rest);
          }
          return std::nullopt;
        });
  }
};

TEST(ResolveIgnoringCaseTest, EachComponentIsSpelledAsOnDiskUntilOneMatchesNothing) {
  const std::set<std::string> disk = {"/Sub",       "/Sub/Words.dat", "/Sub/WORDS.DAT", "Here",
                                      "Here/a.dat", "./Dot",          "../up",          "/Sub/x"};
  struct Case {
    const char* path;
    const char* resolved;
    int matches;  // components looked up ignoring case
  } const cases[] = {
      {"", "", 0},
      {"/Sub/Words.dat", "/Sub/Words.dat", 0},  // as spelled: nothing is looked up
      // Only the components that are not there as spelled are looked up.
      {"/SUB/WORDS.DAT", "/Sub/WORDS.DAT", 1},
      {"/sub/words.dat", "/Sub/WORDS.DAT", 2},
      {"/Sub/words.Dat", "/Sub/WORDS.DAT", 1},
      {"/SUB/", "/Sub/", 1},
      {"/", "/", 0},
      {"HERE/A.DAT", "Here/a.dat", 2},
      // After a component that matches nothing, the rest stays as given, unlooked-at.
      {"/SUB/NEW/X", "/Sub/NEW/X", 2},
      {"/NONE/SUB/X", "/NONE/SUB/X", 1},
      // "." and ".." are never matched, only what follows them.
      {"./DOT", "./Dot", 1},
      {"../UP", "../up", 1},
  };
  for (const Case& c : cases) {
    FakeDisk fake{disk};
    EXPECT_EQ(fake.Resolve(c.path), c.resolved) << c.path;
    EXPECT_EQ(fake.matches, c.matches) << c.path;
  }
}

}  // namespace
}  // namespace vorbix
