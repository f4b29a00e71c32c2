/*
 * Walks a path from left to right, building the result in the spelling the caller's two callbacks
 * report for each component.
 */
#include "common/resolve_ignoring_case.h"

#include <algorithm>

namespace vorbix {

std::string ResolveIgnoringCase(std::string_view path,
                                const std::function<bool(const std::string&)>& exists,
                                const MatchInDirectory& match) {
  std::string asGiven(path);
  if (path.empty() || exists(asGiven)) return asGiven;
  std::string resolved = path.front() == '/' ? "/" : "";
  std::size_t start = resolved.size();
  bool matching = true;
  // The bound lets a path that ends in a slash finish with one empty component, which adds
  // nothing: "/SUB/" gives "/Sub/".
  while (start <= path.size()) {
    std::size_t end = std::min(path.find('/', start), path.size());
    std::string_view component = path.substr(start, end - start);
    std::string spelled(component);
    if (matching && !component.empty() && component != "." && component != ".." &&
        !exists(resolved + spelled)) {
      // The directory passed is already respelled, so "/SUB/WORDS.DAT" looks up SUB in "/" and
      // then finds "/Sub/WORDS.DAT" without a second lookup.
      std::optional<std::string> found = match(resolved, component);
      matching = found.has_value();
      if (found) spelled = *found;
    }
    resolved += spelled;
    if (end < path.size()) resolved += '/';
    start = end + 1;
  }
  return resolved;
}

}  // namespace vorbix
