#pragma once

#include <optional>

namespace vorbix {

inline constexpr char kEscapeKey = 27;

// One byte read from the descriptor; none at its end or on an error.
std::optional<char> ReadByte(int fd);

// The key that an escape byte read from a terminal begins: the escape itself when nothing
// follows within a short wait, or when what follows begins no sequence (that byte is then
// kept in `pending` for the next read); 0 for a whole escape sequence, which is consumed.
char KeyAfterEscape(int fd, std::optional<char>& pending);

}  // namespace vorbix
