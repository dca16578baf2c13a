/*
 * Checks text files, wide paths and temporary files against the Windows API and the user's ANSI
 * code page.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>

#include "platform/system.h"
#include "platform/text_file.h"
#include "platform/wide_text.h"
#include "support/scratch_file.h"

namespace morvane::internal {
namespace {

TEST(WindowsFile, HoldsTextInTheUsersCodePage) {
  if (GetACP() != 1252) GTEST_SKIP() << "needs a Western code page";
  const ScratchFile file;
  TextFileWriter writer(file.path(), false);
  // In code page 1252 the narrow no-break space becomes the ordinary one, A0, and the full-width
  // quotation mark becomes a question mark. The loss is permanent, as reading the file back shows.
  writer.WriteLine("µ€\u202F\uFF02");
  writer.Close();
  EXPECT_EQ(file.Read(), "\xB5\x80\xA0?\r\n");

  std::string line;
  TextFileReader(file.path()).ReadLine(line);
  EXPECT_EQ(line, "µ€\u00A0?");
}

TEST(WindowsFile, TakesAPathBeyondTheCodePage) {
  const ScratchFile stem;
  const std::wstring path = ToWide(stem.path()) + L"Ж水";
  // The temporary File closes the handle at once, leaving an empty file for the reader to open.
  if (!File(_wfopen(path.c_str(), L"w"))) GTEST_SKIP() << "the file system takes no such name";
  EXPECT_NO_THROW(TextFileReader reader(stem.path() + "Ж水"));
  EXPECT_NO_THROW(TextFileWriter(stem.path() + "Ж水", false).Close());
  // The name differs from the one ScratchFile holds, so it is deleted by hand.
  DeleteFileW(path.c_str());
}

TEST(WindowsFile, RemovesATemporaryFileWhenItIsClosed) {
  TemporaryFile temporary = OpenTemporaryFile("mrv");
  const std::filesystem::path path = ToWide(temporary.path);
  EXPECT_TRUE(path.filename().string().starts_with("mrv"));
  ASSERT_NE(temporary.file, nullptr);
  // Closing the handle is what deletes the file; the path was copied beforehand for the check
  // below.
  temporary.file.reset();
  EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
}  // namespace morvane::internal
