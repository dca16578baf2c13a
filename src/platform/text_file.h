#pragma once

#include <memory>
#include <string>
#include <string_view>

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
};

// Reads lines that end in CR, LF or CR LF, in any mix. Throws mrvErrorFileRead, or
// mrvErrorTempFileName or mrvErrorTempFileCreate when the line ends cannot be repaired.
class TextFileReader {
 public:
  explicit TextFileReader(const std::string& path);
  ~TextFileReader();

  // Replaces `line` with the next line, without its end. False after the last.
  bool ReadLine(std::string& line);
};

}  // namespace morvane::internal
