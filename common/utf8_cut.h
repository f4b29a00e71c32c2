#pragma once

#include <cstddef>
#include <string_view>

namespace vorbix {

// A text cut to a capacity never ends inside a UTF-8 character: when the bytes kept end with
// the start of a valid UTF-8 sequence (a lead byte 0xC2 to 0xF4 and its continuation bytes,
// no overlong or surrogate form) that the bytes cut off complete, the whole character goes.
// Other bytes 128 to 255 are cut like any byte.

// How many bytes at the end of `kept` (0 to 3) belong to a character that `cutOff`, the
// bytes after the cut, completes. Only the last three bytes of `kept` and the first three of
// `cutOff` are looked at.
std::size_t Utf8BytesToDrop(std::string_view kept, std::string_view cutOff);

// The length of the text cut to `capacity` bytes: its whole length when it fits, else the
// capacity less the bytes of a character the cut would split.
std::size_t Utf8CutLength(std::string_view text, std::size_t capacity);

}  // namespace vorbix
