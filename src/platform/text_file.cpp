/*
 * Writes and reads text files in blocks. The writer gathers lines and converts them to the file's
 * encoding just before they go out. The reader first scans the whole file for an LF without a CR
 * and, if it finds one, moves to a repaired temporary copy; line reading can then look for CR
 * alone. Its methods share one block and a view of the part not yet consumed, which the next read
 * overwrites.
 */
#include "platform/text_file.h"

#include <cstdio>
#include <exception>
#include <utility>

#include "morvane/error.h"
#include "platform/text.h"

namespace morvane::internal {
namespace {

constexpr std::size_t kBlockSize = std::size_t{64} * 1024;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr char kTemporaryPrefix[] = "mrv";

// The system would end the path at a NUL, and so open another file than the one named.
bool IsUsablePath(const std::string& path) { return path.find('\0') == std::string::npos; }

bool WriteAll(std::string_view bytes, const File& file) {
  return file && std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
}

// The position of the first LF from `start` on that follows no CR. `before` precedes the block.
std::size_t FindLoneLineFeed(std::string_view block, std::size_t start, char before) {
  std::size_t feed = block.find('\n', start);
  // The last byte of the previous block decides for an LF at position 0, so a CR LF split between
  // blocks is not taken for a lone LF.
  while (feed != std::string_view::npos && (feed > 0 ? block[feed - 1] : before) == '\r') {
    feed = block.find('\n', feed + 1);
  }
  return feed;
}

std::string RepairLineEnds(std::string_view block, char before) {
  std::string repaired;
  // The worst case is a block of lone LFs, where each byte becomes two.
  repaired.reserve(2 * block.size());
  for (std::size_t start = 0;;) {
    const std::size_t feed = FindLoneLineFeed(block, start, before);
    // When no LF is left, the count is far too large and substr cuts it to the rest of the block.
    repaired += block.substr(start, feed - start);
    if (feed == std::string_view::npos) return repaired;
    repaired += kLineBreak;
    start = feed + 1;
  }
}

}  // namespace

TextFileWriter::TextFileWriter(const std::string& path, bool append) {
  if (IsUsablePath(path)) file_ = OpenToWrite(path, append);
  if (!file_) throw Error(mrvErrorFileWrite);
}

TextFileWriter::~TextFileWriter() {
  try {
    // Close gives up the stream, so after it there is nothing to flush. An exception that left a
    // destructor would end the program.
    if (file_) Flush();
  } catch (const std::exception&) {
    // Close was not reached, so the caller is reporting a failure already.
  }
}

void TextFileWriter::WriteLine(std::string_view text) {
  pending_.append(text).append(kLineBreak);
  // Flushing only after a whole line means that no character is split between two conversions.
  if (pending_.size() >= kBlockSize) Flush();
}

void TextFileWriter::Close() {
  Flush();
  // Not every C library's fclose reports that the last write failed.
  const bool flushed = std::fflush(file_.get()) == 0;
  // fclose ends the stream even when it fails, so ownership is released first to prevent a second
  // close.
  if (std::fclose(file_.release()) != 0 || !flushed) throw Error(mrvErrorFileWrite);
}

void TextFileWriter::Flush() {
  ToFileEncoding(pending_);
  const bool written = WriteAll(pending_, file_);
  // Cleared before the throw, or the destructor would write the same bytes again.
  pending_.clear();
  if (!written) throw Error(mrvErrorFileWrite);
}

TextFileReader::TextFileReader(const std::string& path) : block_(kBlockSize, '\0') {
  if (IsUsablePath(path)) file_ = OpenToRead(path);
  if (!file_) throw Error(mrvErrorFileRead);
  if (HasLoneLineFeed()) SwitchToRepairedCopy();
  Rewind();
  // HasMore loads the first block; without it the view is empty after Rewind and the mark would be
  // missed.
  is_utf8_ = HasMore() && SkipPrefix(unread_, kByteOrderMark);
}

bool TextFileReader::ReadLine(std::string& line) {
  line.clear();
  if (!HasMore()) return false;
  // A line may span blocks, so pieces are added until a CR or the end of the file.
  do {
    const std::string_view piece = unread_.substr(0, unread_.find('\r'));
    line += piece;
    unread_.remove_prefix(piece.size());
  } while (!SkipPrefix(unread_, "\r") && HasMore());
  // The LF of a CR LF may be the first byte of the next block, which HasMore then loads.
  if (HasMore()) SkipPrefix(unread_, "\n");
  if (!is_utf8_) FromFileEncoding(line);
  return true;
}

bool TextFileReader::HasLoneLineFeed() {
  // The exchange empties the view, which makes HasMore read on, and keeps its last byte for the
  // next block.
  for (char before = '\0'; HasMore(); before = std::exchange(unread_, {}).back()) {
    if (FindLoneLineFeed(unread_, 0, before) != std::string_view::npos) return true;
  }
  return false;
}

void TextFileReader::SwitchToRepairedCopy() {
  TemporaryFile copy = OpenTemporaryFile(kTemporaryPrefix);
  if (copy.path.empty()) throw Error(mrvErrorTempFileName);

  Rewind();
  bool written = copy.file != nullptr;
  for (char before = '\0'; written && HasMore(); before = std::exchange(unread_, {}).back()) {
    written = WriteAll(RepairLineEnds(unread_, before), copy.file);
  }
  // A stream must be flushed or repositioned between writing and reading, and a full disk may show
  // only here.
  if (!written || std::fflush(copy.file.get()) != 0) {
    throw Error(mrvErrorTempFileCreate, " '" + copy.path + "'");
  }
  file_ = std::move(copy.file);
}

bool TextFileReader::HasMore() {
  if (!unread_.empty()) return true;
  unread_ = {block_.data(), std::fread(block_.data(), 1, block_.size(), file_.get())};
  // A short read can mean the end or an error; only ferror tells them apart.
  if (std::ferror(file_.get()) != 0) throw Error(mrvErrorFileRead);
  return !unread_.empty();
}

void TextFileReader::Rewind() {
  unread_ = {};
  if (std::fseek(file_.get(), 0, SEEK_SET) != 0) throw Error(mrvErrorFileRead);
}

}  // namespace morvane::internal
