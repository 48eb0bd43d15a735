/*
 * Decides whether to offer a schedule's automatic copy after an abnormal end. RecoveryCopy needs
 * three things: the copy exists, a failed run is shown (by the caller's flag or by a stale lock
 * held by this program on this host), and the copy is newer than the schedule file.
 * RecoveryQuestion words the offer.
 */
#include "files/recovery.h"

#include <unistd.h>

#include <filesystem>

#include "files/backup.h"
#include "files/schedule_lock.h"

namespace qm {

namespace fs = std::filesystem;

bool LeftLockedByEndedRun(const std::string& schedulePath, std::string_view program) {
  std::error_code ec;
  if (!fs::exists(LockFilePath(schedulePath), ec)) return false;
  ScheduleLock probe;
  // Any state other than Stale ends the check with false.
  if (probe.Try(schedulePath, program) != ScheduleLock::State::Stale) return false;
  const LockHolder holder = probe.Holder();
  probe.Release();  // a stale lock stays as it was
  char host[256] = {};
  ::gethostname(host, sizeof host - 1);
  return holder.program == program && holder.host == host;
}

std::optional<std::string> RecoveryCopy(const std::string& schedulePath, bool previousRunFailed,
                                        std::string_view program) {
  if (schedulePath.empty()) return std::nullopt;
  const std::string copy = AutosaveFileName(schedulePath);
  std::error_code ec;
  if (copy.empty() || !fs::is_regular_file(copy, ec)) return std::nullopt;
  if (!previousRunFailed && !LeftLockedByEndedRun(schedulePath, program)) return std::nullopt;
  const auto copyTime = fs::last_write_time(copy, ec);
  if (ec) return std::nullopt;
  const auto fileTime = fs::last_write_time(schedulePath, ec);
  // If the schedule's time cannot be read, for example because the file is gone, the copy is
  // offered. Equal times do not count as newer.
  if (!ec && copyTime <= fileTime) return std::nullopt;
  return copy;
}

std::string RecoveryQuestion(const std::string& schedulePath, const std::string& copyPath) {
  return "Quillmarshal did not end normally while " + schedulePath + " was open. Its automatic copy " +
         copyPath + " is newer than the file.\nOpen the copy? (Both files are kept.)";
}

}  // namespace qm
