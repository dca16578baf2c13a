#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/system.h"

// 8-bit text files. Paths and lines are UTF-8 on this side; the system layer converts.
namespace morvane::internal {

inline constexpr std::string_view kLineBreak = "\r\n";

// Every failure throws mrvErrorFileWrite. What was written until then stays in the file.
class TextFileWriter {
 public:
  TextFileWriter(const std::string& path, bool append);
  ~TextFileWriter();

  // Writes `text` and kLineBreak.
  void WriteLine(std::string_view text);

  // Call this last: a full disk may only show here.
  void Close();

 private:
  void Flush();

  File file_;
  std::string pending_;
};

// Reads lines that end in CR, LF or CR LF, in any mix. Throws mrvErrorFileRead, or
// mrvErrorTempFileName or mrvErrorTempFileCreate when the line ends cannot be repaired.
//
// A file with a lone LF is read from a temporary copy with CR LF line ends. A file that begins with
// the byte order mark of UTF-8 is read as UTF-8 on every system, without the mark.
class TextFileReader {
 public:
  explicit TextFileReader(const std::string& path);
  TextFileReader(const TextFileReader&) = delete;
  TextFileReader& operator=(const TextFileReader&) = delete;

  // Replaces `line` with the next line, without its end. False after the last.
  bool ReadLine(std::string& line);

 private:
  bool HasLoneLineFeed();
  void SwitchToRepairedCopy();

  // Reads the next block when nothing is left of this one. False at the end of the file.
  bool HasMore();
  void Rewind();

  File file_;
  std::string block_;
  std::string_view unread_;
  bool is_utf8_ = false;
};

}  // namespace morvane::internal
