/*
 * Sets the previous run's trace log aside when it lacks the termination line, then opens a fresh
 * one. EndTraceLog writes that line at shutdown, so the check at the next start finds it.
 * StartTraceLog reads the old log whole, picks a free dated name, renames the log, tells the
 * person, and only then opens the new log.
 */
#include "files/trace_rotation.h"

#include "model/time_values.h"

#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>

namespace qm {

LogClock LogClock::Now() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  // localtime_r counts months from 0 and years from 1900, hence the +1 and +1900.
  localtime_r(&t, &tm);
  return LogClock{tm.tm_mday, tm.tm_mon + 1, tm.tm_year + 1900, tm.tm_hour, tm.tm_min};
}

std::string KeptLogName(const LogClock& when) {
  const std::string month = MonthCode(when.month);
  char name[96];
  std::snprintf(name, sizeof name, "QMDebug %d %s %d at %02d%02d.txt", when.day, month.c_str(), when.year,
                when.hour, when.minute);
  return name;
}

bool PreviousRunFailed(std::string_view previousLog) {
  // An empty or one-character log counts as normal, and the word anywhere in the text, not only on
  // its last line, is enough.
  return previousLog.size() > 1 && previousLog.find("Termination") == std::string_view::npos;
}

std::string StartTraceLog(const std::filesystem::path& folder, const LogClock& now, Ui& ui, TraceLog& log) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  const std::filesystem::path current = folder / kTraceFileName;

  std::string kept;
  std::ifstream in(current, std::ios::binary);
  if (in) {
    std::ostringstream s;
    s << in.rdbuf();
    in.close();
    if (PreviousRunFailed(s.str())) {
      std::filesystem::path target = folder / KeptLogName(now);
      const std::string stem = target.stem().string();
      // stem() drops ".txt", so a taken NAME.txt is tried as NAME (2).txt, NAME (3).txt and so on
      // up to NAME (999).txt.
      for (int n = 2; std::filesystem::exists(target, ec) && n < 1000; ++n) {
        target = folder / (stem + " (" + std::to_string(n) + ").txt");
      }
      if (std::filesystem::exists(target, ec)) return "";
      std::filesystem::rename(current, target, ec);
      if (ec || std::filesystem::exists(current)) return "";
      kept = target.string();
      ui.Message("Quillmarshal did not shut down normally. A file named " + kept +
                     " contains a log of the last program run. Quillmarshal will now continue",
                 "Quillmarshal", Ui::Icon::Stop);
    }
  }
  log.Open(current.string());
  return kept;
}

void EndTraceLog(TraceLog& log) {
  log.Line(kTraceTermination);
  log.Close();
}

}  // namespace qm
