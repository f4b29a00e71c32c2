#include "checker/file_shape.h"

#include "common/short_string.h"
#include "common/terminal_control.h"
#include "common/text_helpers.h"
#include "common/text_reader.h"

namespace vorbix {
namespace {

// Enough of the start of a file to tell text from anything else.
constexpr std::size_t kSampleSize = 4096;
constexpr char kEndOfText = 26;

// A byte that no text file holds, or holds only now and then.
bool IsOddByte(unsigned char byte) {
  return byte < 32 && byte != '\t' && byte != '\r' && byte != '\n' && byte != '\f' && byte != 27 &&
         byte != 3 && byte != 8 && byte != kEndOfText;
}

// The rest of the current line, uncut, with its terminal control dropped as the loaders
// drop it; the line end is taken.
std::string ReadWholeLine(TextReader& reader) {
  std::string line;
  for (std::string_view rest = reader.Buffered(); !rest.empty(); rest = reader.Buffered()) {
    std::size_t end = rest.find_first_of("\r\n");
    bool ended = end != std::string_view::npos;
    if (!ended) end = rest.size();
    line.append(rest.substr(0, end));
    reader.Skip(end);
    if (ended) break;
  }
  reader.SkipLineEnd();
  return HasControlBytes(line) ? WithoutTerminalControl(line) : line;
}

}  // namespace

// The end-of-text mark does not count, since a binary file may hold it anywhere.
bool LooksBinary(FileSystem& files, const std::string& path) {
  OpenedFile opened = files.OpenForReading(path);
  if (!opened.file) return false;
  std::string sample(kSampleSize, '\0');
  std::size_t size = 0;
  for (long n;
       size < kSampleSize && (n = opened.file->Read(&sample[size], kSampleSize - size)) > 0;) {
    size += static_cast<std::size_t>(n);
  }
  std::size_t odd = 0;
  for (std::size_t i = 0; i < size; ++i) {
    auto byte = static_cast<unsigned char>(sample[i]);
    if (byte == 0) return true;
    if (IsOddByte(byte)) ++odd;
  }
  return odd * 8 > size;
}

FileShape ShapeOf(FileSystem& files, const std::string& path) {
  FileShape shape;
  shape.binary = LooksBinary(files, path);
  OpenedFile opened = files.OpenForReading(path);
  if (shape.binary || !opened.file) return shape;
  TextReader reader(*opened.file);
  for (int number = 1; !reader.AtEnd(); ++number) {
    std::string line = ReadWholeLine(reader);
    std::string_view kept = TrimmedView(std::string_view(line).substr(0, Text::kCapacity));
    if (!kept.empty() && kept[0] != ';') shape.keptLines.push_back({number, kept[0]});
    if (line.size() <= Text::kCapacity) continue;
    std::string dropped = line.substr(Text::kCapacity);
    if (!TrimmedView(dropped).empty()) shape.longLines.push_back({number, dropped});
  }
  return shape;
}

}  // namespace vorbix
