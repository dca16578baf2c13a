/*
 * Checks that WriteLogFile replaces or appends as its flag says, keeps quotes as they are and
 * reports failures as mrvErrorFileWrite.
 */
#include "report/log_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/errors.h"
#include "support/scratch_file.h"

namespace morvane::internal {
namespace {

TEST(LogFile, ReplacesOrAppendsWithAnEmptyLineAfterEachLog) {
  const ScratchFile file("old content");
  WriteLogFile(file.path(), "a \"log\"\r\n", false);
  WriteLogFile(file.path(), "another\r\n", true);
  EXPECT_EQ(file.Read(), "a \"log\"\r\n\r\nanother\r\n\r\n");
}

TEST(LogFile, ReportsAFailedOpenOrWrite) {
  // Without content no file is created, so the path below it has no folder.
  const ScratchFile missing_folder;
  EXPECT_ERROR(WriteLogFile(missing_folder.path() + "/log", "", false), mrvErrorFileWrite);
  // A text this short can wait in a buffer, so the full disk may not show before a flush or close.
  if (std::filesystem::exists(kFullDisk)) {
    EXPECT_ERROR(WriteLogFile(kFullDisk, "short", true), mrvErrorFileWrite);
  }
}

}  // namespace
}  // namespace morvane::internal
