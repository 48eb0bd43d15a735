// The lock on an open schedule: a hidden file ".NAME.lock" beside the schedule file "NAME" says who works
// on it (user, host, program, process id and since when), so that a second copy of the desktop program or
// a command-line run that would write the file is told and does not overwrite the other's work.
//
// The lock is the file plus an advisory lock (flock) on it held for as long as the schedule is open. The
// advisory lock goes with the process that held it, however it ended, so a lock file whose advisory lock
// is free was left by a run that did not end normally: a stale lock, which the next opener may take over.
// Releasing removes the file. Opening the lock file, locking it and checking that the locked file is still
// the one under the name (a releasing holder may just have removed it) makes taking it safe between
// processes on one machine.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/ui.h"

namespace qm {

// Who holds (or held) a lock, as its file tells.
struct LockHolder {
  std::string user;
  std::string host;
  std::string program;
  int64_t pid = 0;
  std::string since;  // local time "YYYY-MM-DD HH:MM:SS"
};

// "/m/Jan.qm2" -> "/m/.Jan.qm2.lock".
std::string LockFilePath(const std::string& schedulePath);

// The text of a lock file and back. An unreadable text gives an empty holder.
std::string LockFileText(const LockHolder& holder);
LockHolder ParseLockFile(std::string_view text);

// "ANNA on host1 (quillmarshal, process 4242, since 2026-12-13 01:20:00)"; "another program" when the
// lock file names nobody.
std::string DescribeHolder(const LockHolder& holder);

// This process as a holder: the login name, the host name, `program`, the process id and the time now.
LockHolder ThisProcess(std::string_view program);

class ScheduleLock {
 public:
  enum class State {
    None,    // nothing tried, or released
    Taken,   // this process holds the lock
    Held,    // a running process holds it; Holder() says who
    Stale,   // the file names a holder that is gone; this process has it locked until TakeOver or Release
    Failed,  // no lock file could be made beside the schedule (Error() says why)
  };

  ScheduleLock() = default;
  ~ScheduleLock();
  ScheduleLock(const ScheduleLock&) = delete;
  ScheduleLock& operator=(const ScheduleLock&) = delete;

  // Tries once to lock the schedule `path` for `program`. Releases any lock held before.
  State Try(const std::string& path, std::string_view program);
  // After Stale: writes this process into the lock file; the lock is then Taken.
  bool TakeOver();
  // Removes the lock file when this process holds it (or declined a stale one: the file is left as it was)
  // and frees it.
  void Release();

  State Current() const { return state_; }
  bool Holds() const { return state_ == State::Taken; }
  // The holder named by the lock file when Held or Stale.
  const LockHolder& Holder() const { return holder_; }
  // The schedule file the lock is for.
  const std::string& SchedulePath() const { return schedulePath_; }
  int Error() const { return error_; }

 private:
  bool WriteHolder();

  State state_ = State::None;
  int fd_ = -1;
  std::string schedulePath_;
  std::string lockPath_;
  std::string program_;
  LockHolder holder_;
  int error_ = 0;
};

// What opening a schedule for writing came to.
enum class LockOutcome {
  Locked,    // the lock is this process's
  ReadOnly,  // someone else holds it and the person chose to open the schedule read-only
  Refused,   // not opened: held and read-only declined (or not offered), or a stale lock not taken over
  NoLock,    // no lock file can be made there (a read-only folder): the file cannot be written anyway
};

inline constexpr std::string_view kLockCaption = "Quillmarshal";

// "PATH is in use by HOLDER.\nOpen it read-only?"
std::string LockedReadOnlyQuestion(const std::string& path, const LockHolder& holder);
// "PATH is in use by HOLDER."
std::string LockedMessage(const std::string& path, const LockHolder& holder);
// "PATH was left locked by HOLDER, which is no longer running.\nTake the lock over?"
std::string StaleLockQuestion(const std::string& path, const LockHolder& holder);

// Takes the lock of `path` for opening it to write: waits up to `waitMilliseconds` while a running process
// holds it; then, when it is still held, asks whether to open read-only (when `offerReadOnly`; otherwise
// it is refused and the caller tells, the lock's Current() being Held); a stale lock is taken over when the
// person answers Yes to StaleLockQuestion.
LockOutcome LockForOpening(ScheduleLock& lock, const std::string& path, std::string_view program, Ui& ui,
                           bool offerReadOnly, int waitMilliseconds);

}  // namespace qm
