#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace vorbix {

// The entry of a directory ("" for the current one) that matches a name ignoring case, if
// any.
using MatchInDirectory =
    std::function<std::optional<std::string>(const std::string& directory, std::string_view name)>;

// The path as given when it exists; else each component spelled as it exists in its
// directory, matched ignoring case, and the rest as given once one matches nothing. "." and
// ".." stay as they are.
std::string ResolveIgnoringCase(std::string_view path,
                                const std::function<bool(const std::string&)>& exists,
                                const MatchInDirectory& match);

}  // namespace vorbix
