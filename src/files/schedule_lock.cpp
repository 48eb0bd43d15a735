/*
 * Implements an advisory, per-schedule lock using a hidden ".NAME.lock" file beside the schedule,
 * held with an exclusive non-blocking flock. The file's text records the holder as key=value
 * lines. ScheduleLock::Try opens or creates the file, locks it, and checks it is still the named
 * file. An empty file becomes Taken with our record written; one with text is Stale, to be
 * confirmed by TakeOver. Release unlinks the file while still holding it, then closes.
 * LockForOpening retries Held for the wait time, then asks the user.
 */
#include "files/schedule_lock.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <thread>

namespace qm {

namespace fs = std::filesystem;

std::string LockFilePath(const std::string& schedulePath) {
  const fs::path path(schedulePath);
  // Example: "/d/may.qm2" gives "/d/.may.qm2.lock".
  return (path.parent_path() / ("." + path.filename().string() + ".lock")).string();
}

std::string LockFileText(const LockHolder& holder) {
  // One key=value per line, each ending in a newline; ParseLockFile reads it back.
  return "user=" + holder.user + "\nhost=" + holder.host + "\nprogram=" + holder.program +
         "\npid=" + std::to_string(holder.pid) + "\nsince=" + holder.since + "\n";
}

// Lines without '=' and unknown keys are skipped, and the value is everything after the first '='.
// A last line without a newline is still read; a non-numeric pid parses as 0.
LockHolder ParseLockFile(std::string_view text) {
  LockHolder holder;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) continue;
    const std::string_view key = line.substr(0, eq);
    const std::string value(line.substr(eq + 1));
    if (key == "user")
      holder.user = value;
    else if (key == "host")
      holder.host = value;
    else if (key == "program")
      holder.program = value;
    else if (key == "since")
      holder.since = value;
    else if (key == "pid")
      holder.pid = std::strtoll(value.c_str(), nullptr, 10);
  }
  return holder;
}

std::string DescribeHolder(const LockHolder& holder) {
  // Example: a record with only pid 7 gives "someone on an unknown host (process 7)".
  if (holder.user.empty() && holder.host.empty() && holder.pid == 0) return "another program";
  std::string text = (holder.user.empty() ? std::string("someone") : holder.user) + " on " +
                     (holder.host.empty() ? std::string("an unknown host") : holder.host) + " (";
  if (!holder.program.empty()) text += holder.program + ", ";
  text += "process " + std::to_string(holder.pid);
  if (!holder.since.empty()) text += ", since " + holder.since;
  return text + ")";
}

LockHolder ThisProcess(std::string_view program) {
  LockHolder holder;
  // The user comes from the password entry of the effective user, else from the USER environment
  // variable, else stays empty.
  if (const passwd* pw = ::getpwuid(::geteuid()); pw != nullptr && pw->pw_name != nullptr)
    holder.user = pw->pw_name;
  else if (const char* name = std::getenv("USER"))
    holder.user = name;
  char host[256] = {};
  // One byte is held back so the name stays zero-terminated even if it is truncated.
  if (::gethostname(host, sizeof host - 1) == 0) holder.host = host;
  holder.program = std::string(program);
  holder.pid = ::getpid();
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  char since[32];
  std::strftime(since, sizeof since, "%Y-%m-%d %H:%M:%S", &local);
  holder.since = since;
  return holder;
}

namespace {

std::string ReadAll(int fd) {
  std::string text;
  char buffer[512];
  ::lseek(fd, 0, SEEK_SET);
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    // Stops at end of file or an error, or once more than 4096 bytes are held; the last read can
    // add up to 512 more.
    if (n <= 0 || text.size() > 4096) break;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  return text;
}

// Whether `fd` is still the file named `path` (a holder removes the file when it lets go, and a newcomer
// that opened it just before must not lock the removed file).
bool SameFile(int fd, const std::string& path) {
  struct stat open {
  }, named{};
  if (::fstat(fd, &open) != 0 || ::stat(path.c_str(), &named) != 0) return false;
  // The same device and inode means the open descriptor and the path name the same file.
  return open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

}  // namespace

ScheduleLock::~ScheduleLock() {
  Release();
}

ScheduleLock::State ScheduleLock::Try(const std::string& path, std::string_view program) {
  // Any lock this object already holds is dropped before a new one is tried.
  Release();
  schedulePath_ = path;
  lockPath_ = LockFilePath(path);
  program_ = std::string(program);
  holder_ = {};
  error_ = 0;
  // A retry happens only when the lock file was replaced between open and flock; after 100 such
  // races the result is Failed with EAGAIN.
  for (int attempt = 0; attempt < 100; ++attempt) {
    // O_NOFOLLOW refuses a symbolic link as the lock file. Mode 0644 lets other users read the
    // holder's record.
    const int fd = ::open(lockPath_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
      // A lock file this user may read but not write (another user's): held by them.
      const int openError = errno;
      const int readFd = ::open(lockPath_.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
      if (readFd >= 0) {
        holder_ = ParseLockFile(ReadAll(readFd));
        ::close(readFd);
        return state_ = State::Held;
      }
      error_ = openError;
      return state_ = State::Failed;
    }
    // LOCK_NB returns at once; EWOULDBLOCK means another descriptor holds the lock, whose record
    // is read for the message.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      const int lockError = errno;
      holder_ = ParseLockFile(ReadAll(fd));
      ::close(fd);
      if (lockError == EWOULDBLOCK) return state_ = State::Held;
      error_ = lockError;
      return state_ = State::Failed;
    }
    if (!SameFile(fd, lockPath_)) {
      ::close(fd);
      continue;
    }
    fd_ = fd;
    const std::string text = ReadAll(fd);
    // The lock was free, yet the file still holds a record, so its writer no longer holds the
    // flock. The descriptor stays locked until TakeOver or Release.
    if (!text.empty()) {
      holder_ = ParseLockFile(text);
      return state_ = State::Stale;
    }
    if (!WriteHolder()) return state_ = State::Failed;
    return state_ = State::Taken;
  }
  error_ = EAGAIN;
  return state_ = State::Failed;
}

// Truncating before writing at offset 0 leaves no tail from a longer old record. On failure the
// descriptor is closed, so the file is neither locked nor removed by Release.
bool ScheduleLock::WriteHolder() {
  const std::string text = LockFileText(ThisProcess(program_));
  if (::ftruncate(fd_, 0) != 0 ||
      ::pwrite(fd_, text.data(), text.size(), 0) != static_cast<ssize_t>(text.size())) {
    error_ = errno;
    ::close(fd_);
    fd_ = -1;
    return false;
  }
  return true;
}

bool ScheduleLock::TakeOver() {
  // Already Taken counts as success; any other state that is not Stale fails without writing.
  if (state_ != State::Stale) return state_ == State::Taken;
  if (!WriteHolder()) {
    state_ = State::Failed;
    return false;
  }
  holder_ = {};
  state_ = State::Taken;
  return true;
}

void ScheduleLock::Release() {
  if (fd_ >= 0) {
    // Removed while still locked, so no newcomer can lock this file and think it holds the schedule.
    if (state_ == State::Taken) ::unlink(lockPath_.c_str());
    ::close(fd_);
    fd_ = -1;
  }
  state_ = State::None;
}

std::string LockedReadOnlyQuestion(const std::string& path, const LockHolder& holder) {
  return LockedMessage(path, holder) + "\nOpen it read-only?";
}

std::string LockedMessage(const std::string& path, const LockHolder& holder) {
  return path + " is in use by " + DescribeHolder(holder) + ".";
}

std::string StaleLockQuestion(const std::string& path, const LockHolder& holder) {
  return path + " was left locked by " + DescribeHolder(holder) +
         ", which is no longer running.\nTake the lock over?";
}

LockOutcome LockForOpening(ScheduleLock& lock, const std::string& path, std::string_view program, Ui& ui,
                           bool offerReadOnly, int waitMilliseconds) {
  // Held is retried every 20 ms until the deadline; a wait of 0 means a single try. Failed ends as
  // NoLock, by way of the default case.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMilliseconds);
  ScheduleLock::State state = lock.Try(path, program);
  while (state == ScheduleLock::State::Held && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    state = lock.Try(path, program);
  }
  switch (state) {
    case ScheduleLock::State::Taken:
      return LockOutcome::Locked;
    case ScheduleLock::State::Held:
      if (offerReadOnly) {
        return ui.Ask(LockedReadOnlyQuestion(path, lock.Holder()), kLockCaption, Ui::Buttons::YesNo,
                      Ui::Icon::Question) == Ui::Answer::Yes
                   ? LockOutcome::ReadOnly
                   : LockOutcome::Refused;
      }
      return LockOutcome::Refused;
    case ScheduleLock::State::Stale:
      if (ui.Ask(StaleLockQuestion(path, lock.Holder()), kLockCaption, Ui::Buttons::YesNo,
                 Ui::Icon::Question) == Ui::Answer::Yes &&
          lock.TakeOver())
        return LockOutcome::Locked;
      // The stale offer was declined or TakeOver failed; the descriptor is closed without removing
      // the old record.
      lock.Release();
      return LockOutcome::Refused;
    default:
      return LockOutcome::NoLock;
  }
}

}  // namespace qm
