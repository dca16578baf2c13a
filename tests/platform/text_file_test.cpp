/*
 * Writes known bytes to scratch files and compares them with what TextFileReader and
 * TextFileWriter make of them. ReadLines drains a reader into a vector, so a line end that is
 * lost, doubled or split shows up as a different list. The writer's tests cover replacing,
 * appending, flushing on destruction and refusing unusable paths.
 */
#include "platform/text_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <utility>
#include <vector>

#include "support/errors.h"
#include "support/scratch_file.h"

namespace morvane::internal {
namespace {

using Lines = std::vector<std::string>;

Lines ReadLines(const std::string& path) {
  TextFileReader reader(path);
  Lines lines;
  // ReadLine returns false once no line is left, so an empty line in the middle does not end the
  // loop.
  for (std::string line; reader.ReadLine(line);) lines.push_back(line);
  return lines;
}

TEST(TextFileReader, EndsALineAtEveryKindOfLineEnd) {
  // A line end at the end of the file does not start another line. LF followed by CR counts as two
  // ends, so "c\n\rd" has an empty line in the middle. A UTF-8 byte order mark is dropped.
  const std::pair<const char*, Lines> cases[] = {{"", {}},
                                                 {"a", {"a"}},
                                                 {"a\r\n\r\nb\r\n", {"a", "", "b"}},
                                                 {"a\rb\r", {"a", "b"}},
                                                 {"\na\nb\n", {"", "a", "b"}},
                                                 {"a\nb\r\nc\n", {"a", "b", "c"}},
                                                 {"a\r\nb\rc\n\rd", {"a", "b", "c", "", "d"}},
                                                 {"\xEF\xBB\xBFä\nb", {"ä", "b"}}};
  for (const auto& [bytes, lines] : cases) {
    const ScratchFile file(bytes);
    EXPECT_EQ(ReadLines(file.path()), lines) << bytes;
    // Reading must leave the source bytes alone, even where lone line feeds need repair.
    EXPECT_EQ(file.Read(), bytes);
  }
}

TEST(TextFileReader, JoinsLinesAndLineEndsAcrossBlocks) {
  constexpr std::size_t kTwoBlocks = 128 * 1024;
  // With a rest of "\r\n", the three lengths put the pair just before the 131072 byte mark, across
  // it with LF as the first byte after it, and just after it.
  for (std::size_t length = kTwoBlocks - 2; length <= kTwoBlocks; ++length) {
    for (const char* rest : {"\r\ny\r\nz", "\r\ny\nz", "\ny\r\nz"}) {
      const std::string first(length, 'x');
      EXPECT_TRUE(ReadLines(ScratchFile(first + rest).path()) == (Lines{first, "y", "z"}))
          << length << rest;
    }
  }
}

TEST(TextFileWriter, ReplacesOrAppends) {
  const ScratchFile file("old");
  // The first pass replaces "old" and the second appends the same two lines, so they appear twice.
  for (const bool append : {false, true}) {
    TextFileWriter writer(file.path(), append);
    writer.WriteLine("a");
    writer.WriteLine("");
    writer.Close();
  }
  EXPECT_EQ(file.Read(), "a\r\n\r\na\r\n\r\n");
}

TEST(TextFileWriter, KeepsItsLinesWithoutClose) {
  const ScratchFile file;
  Lines lines;
  {
    TextFileWriter writer(file.path(), false);
    // The 30000 numbers with their line ends take 198890 bytes, and leaving the block without
    // Close must still write the tail.
    for (int i = 0; i < 30000; ++i) writer.WriteLine(lines.emplace_back(std::to_string(i)));
  }
  EXPECT_TRUE(ReadLines(file.path()) == lines);
}

TEST(TextFile, RefusesBadPaths) {
  const ScratchFile file("kept");
  // The path with a trailing NUL would name the existing file if it were cut there as a C string,
  // and the writer would then wipe "kept". The last path is a folder.
  for (const std::string& path : {std::string(), file.path() + "-missing/file", file.path() + '\0',
                                  std::filesystem::temp_directory_path().string()}) {
    EXPECT_ERROR(ReadLines(path), mrvErrorFileRead) << path;
    EXPECT_ERROR(TextFileWriter(path, false).Close(), mrvErrorFileWrite) << path;
  }
  EXPECT_EQ(file.Read(), "kept");
}

}  // namespace
}  // namespace morvane::internal
