/*
 * Builds the opening lines of a solution log and writes finished log text to disk, turning
 * failures on the way into mrvErrorFileWrite.
 */
#include "report/log_file.h"

#include "platform/build_settings.h"
#include "platform/clock.h"
#include "platform/text_file.h"
#include "platform/traps.h"

namespace morvane::internal {

std::string LogHeader(std::string_view class_name, std::chrono::system_clock::time_point started) {
  std::string header;
  AddLine(header, "Morvane version ", kVersionText, " (", class_name, " object)");
  AddLine(header, "Date/Time: ", FormatLocalTime(started));
  return header;
}

void WriteLogFile(const std::string& path, std::string_view log, bool append) {
  ReportFailuresAs(mrvErrorFileWrite, [&] {
    TextFileWriter file(path, append);
    file.WriteLine(log);
    // Closing inside the wrapped call means that an error thrown by Close is converted too.
    file.Close();
  });
}

}  // namespace morvane::internal
