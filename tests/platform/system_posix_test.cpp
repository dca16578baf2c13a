/*
 * Checks locale, clock and text file behaviour that depends on process-wide POSIX state:
 * environment variables, the time zone, the file size limit and signal handling. ScopedVariable
 * restores each variable when its scope ends, in reverse order of creation, while tzset, setrlimit
 * and signal have to be undone by hand. The file tests provoke failures with a full device, a pipe
 * without a writer and an unusable temporary folder.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <clocale>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <future>
#include <optional>

#include "platform/clock.h"
#include "platform/text_file.h"
#include "support/errors.h"
#include "support/german.h"
#include "support/scratch_file.h"

namespace morvane::internal {
namespace {

// Sets an environment variable for the length of a test.
class ScopedVariable {
 public:
  // The old value is copied before setenv, which may invalidate the pointer that getenv returned.
  ScopedVariable(const char* name, const std::string& value) : name_(name) {
    if (const char* previous = std::getenv(name)) previous_ = previous;
    setenv(name, value.c_str(), 1);
  }
  // A variable that was absent is removed again, because one set to nothing is not the same as
  // none.
  ~ScopedVariable() { previous_ ? setenv(name_, previous_->c_str(), 1) : unsetenv(name_); }

 private:
  // Not copied, so the name must outlive the object; the tests pass literals.
  const char* name_;
  std::optional<std::string> previous_;
};

TEST(PosixLocale, FallsBackToEnglish) {
  // A locale name the system does not know must end in the same defaults as "C", not in an error.
  for (const char* name : {"C", "C.UTF-8", "no_SUCH.locale"}) {
    const ScopedVariable locale("LC_ALL", name);
    EXPECT_TRUE(ReadLocaleSeparators() == UserLocale()) << name;
  }
}

using PosixLocaleInGerman = GermanTest;

TEST_F(PosixLocaleInGerman, IsFixedForEachThreadAndLeavesTheProcessAlone) {
  EXPECT_STREQ(std::setlocale(LC_ALL, nullptr), "C");
  const ScopedVariable locale("LC_ALL", "C");
  EXPECT_EQ(CurrentLocale().decimal_separator, ",");
  // The calling thread keeps its comma although LC_ALL has changed, while a new thread reads the
  // changed environment. Without launch::async the call could be deferred and run on this thread.
  EXPECT_EQ(std::async(std::launch::async, CurrentLocale).get().decimal_separator, ".");
}

TEST_F(PosixLocaleInGerman, TakesEachCategoryOnItsOwn) {
  const ScopedVariable all("LC_ALL", "");
  // An unusable character category must not spoil the others: numbers still come from "C" and
  // month names from German. The month index starts at 0, so 2 is March.
  const ScopedVariable characters("LC_CTYPE", "no_SUCH.locale");
  const ScopedVariable numbers("LC_NUMERIC", "C");
  const ScopedVariable dates("LC_TIME", "de_DE.UTF-8");
  EXPECT_EQ(ReadLocaleSeparators().decimal_separator, ".");
  EXPECT_EQ(ReadLocaleSeparators().months[2], "März");
}

TEST_F(PosixLocaleInGerman, ClockFollowsTheTimeZoneAndShowsMidnight) {
  {
    // POSIX reverses the sign: "CET-1" is one hour ahead of UTC. The instant below is 23:00 UTC on
    // 31 December 1999, hence midnight in this zone.
    const ScopedVariable zone("TZ", "CET-1");
    tzset();
    constexpr std::time_t kStartOf2000 = 946684800;
    EXPECT_EQ(FormatLocalTime(std::chrono::system_clock::from_time_t(kStartOf2000 - 3600)),
              "01.01.2000 00:00:00");
  }
  // The block has restored TZ by now; the C library has to read it again, or later tests would
  // keep the zone.
  tzset();
}

TEST(PosixFile, ReportsAFullDisk) {
  if (!std::filesystem::exists(kFullDisk)) GTEST_SKIP();
  TextFileWriter writer(kFullDisk, false);
  // Buffered output may fail only when it is flushed, so the error may come from either call.
  EXPECT_ERROR(writer.WriteLine("1"); writer.Close(), mrvErrorFileWrite);
}

TEST(PosixFile, DoesNotWaitForAPipe) {
  const ScratchFile pipe;
  // mkfifo needs an unused path. Nobody opens the pipe for writing, so a plain blocking open for
  // reading would hang.
  ASSERT_EQ(mkfifo(pipe.path().c_str(), 0600), 0);
  EXPECT_ERROR(TextFileReader reader(pipe.path()), mrvErrorFileRead);
}

// The input has lone line feeds, which send the reader through a temporary file. The folder does
// not exist until a test creates it.
class LineEndRepair : public testing::Test {
 protected:
  void Open() const { TextFileReader reader(input_.path()); }

  const ScratchFile input_{"1\n2\n"};
  const ScratchFile folder_;
};

TEST_F(LineEndRepair, NeedsATemporaryFolderOnlyForALoneLineFeed) {
  // Both CR LF and a lone CR are read without a temporary file, so the missing folder does no harm
  // here.
  const ScratchFile sound("1\r\n2\r");
  const ScopedVariable missing("TMPDIR", folder_.path());
  EXPECT_ERROR(Open(), mrvErrorTempFileName);
  EXPECT_NO_THROW(TextFileReader reader(sound.path()));
}

TEST_F(LineEndRepair, LeavesNoFileBehindEvenAfterAFailedWrite) {
  std::filesystem::create_directory(folder_.path());
  const ScopedVariable temporary("TMPDIR", folder_.path());
  Open();

  rlimit usual{};
  getrlimit(RLIMIT_FSIZE, &usual);
  // Only the soft limit is lowered; an unprivileged process could not raise the hard limit again.
  const rlimit one_byte = {1, usual.rlim_max};
  // Writing past the limit raises SIGXFSZ, which ends the process by default. Ignored, it leaves
  // the write to fail with an error that the reader can report.
  const auto handler = std::signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &one_byte);
  // The text is kept and checked later, once the limit no longer applies to the test's own output.
  const std::string description = ErrorTextOf([&] { Open(); });
  setrlimit(RLIMIT_FSIZE, &usual);
  std::signal(SIGXFSZ, handler);

  EXPECT_TRUE(
      description.starts_with("Could not create temporary file '" + folder_.path() + "/mrv"))
      << description;
  EXPECT_TRUE(description.ends_with("'"));
  EXPECT_TRUE(std::filesystem::is_empty(folder_.path()));
}

}  // namespace
}  // namespace morvane::internal
