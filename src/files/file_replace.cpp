#include "files/file_replace.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

namespace qm {

namespace {

namespace fs = std::filesystem;

// The permission bits a new file gets: read and write for everyone, less the process's umask.
mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return static_cast<mode_t>(0666 & ~mask);
}

// Syncs a folder so that a rename inside it is on the disk. Best effort: some file systems refuse it.
void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// The hidden temporary name of a target: "." + its name + "." + six characters.
bool IsTemporaryOf(const std::string& entry, const std::string& name) {
  return entry.size() == name.size() + 8 && entry[0] == '.' && entry.compare(1, name.size(), name) == 0 &&
         entry[name.size() + 1] == '.';
}

// Copies the bytes of the file open at `from` over the file at `to`, in place (its inode, links, owner and
// mode stay), and syncs it.
bool CopyInPlace(int from, const std::string& to) {
  const int out = ::open(to.c_str(), O_WRONLY | O_CLOEXEC);
  if (out < 0) return false;
  bool ok = ::lseek(from, 0, SEEK_SET) == 0;
  off_t total = 0;
  char buffer[65536];
  while (ok) {
    const ssize_t n = ::read(from, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = n == 0;
      break;
    }
    for (ssize_t done = 0; ok && done < n;) {
      const ssize_t w = ::write(out, buffer + done, static_cast<std::size_t>(n - done));
      if (w < 0 && errno == EINTR) continue;
      ok = w > 0;
      if (ok) done += w;
    }
    total += n;
  }
  ok = ok && ::ftruncate(out, total) == 0 && ::fsync(out) == 0;
  const int saved = errno;
  ok = ::close(out) == 0 && ok;
  if (!ok && errno == 0) errno = saved;
  return ok;
}

}  // namespace

void RemoveStaleTemporaries(const std::string& path) {
  std::error_code ec;
  fs::path target(path);
  if (fs::is_symlink(target, ec)) {
    const fs::path resolved = fs::weakly_canonical(target, ec);
    if (!ec) target = resolved;
  }
  const std::string name = target.filename().string();
  if (name.empty()) return;
  fs::path folder = target.parent_path();
  if (folder.empty()) folder = ".";
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string entryName = entry->d_name;
    if (!IsTemporaryOf(entryName, name)) continue;
    const std::string candidate = (folder / entryName).string();
    const int fd = ::open(candidate.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat st {};
    // A save in progress holds a lock on its temporary file; the lock dies with the process that saved.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0)
      ::unlink(candidate.c_str());
    ::close(fd);
  }
  ::closedir(dir);
}

FileReplacer::FileReplacer(std::string path) : path_(std::move(path)), target_(path_) {}

FileReplacer::~FileReplacer() {
  if (!committed_) Discard();
}

void FileReplacer::Discard() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  if (!tempPath_.empty()) {
    ::unlink(tempPath_.c_str());
    tempPath_.clear();
  }
}

bool FileReplacer::Open() {
  if (fd_ >= 0 || committed_ || path_.empty()) return false;
  error_ = 0;
  std::error_code ec;
  target_ = path_;
  // Saving through a symbolic link writes its target; the link stays.
  if (fs::is_symlink(path_, ec)) {
    const fs::path resolved = fs::weakly_canonical(path_, ec);
    if (!ec) target_ = resolved.string();
  }

  struct stat st {};
  mode_t mode = NewFileMode();
  exists_ = ::stat(target_.c_str(), &st) == 0;
  if (exists_) {
    if (S_ISDIR(st.st_mode)) {
      error_ = EISDIR;
      return false;
    }
    // A read-only file is refused, as opening it for writing would be; its write bits count even for a
    // user (root) whom the system would let write it.
    if ((st.st_mode & 0222) == 0) {
      error_ = EACCES;
      return false;
    }
    if (::access(target_.c_str(), W_OK) != 0) {
      error_ = errno;
      return false;
    }
    mode = st.st_mode & 07777;
    owner_ = st.st_uid;
    group_ = st.st_gid;
    linked_ = S_ISREG(st.st_mode) && st.st_nlink > 1;
  }
  RemoveStaleTemporaries(target_);

  const fs::path target(target_);
  fs::path folder = target.parent_path();
  if (folder.empty()) folder = ".";
  std::string hidden = ".";
  hidden.append(target.filename().string()).append(".XXXXXX");
  std::string pattern = (folder / hidden).string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  fd_ = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd_ < 0) {
    error_ = errno;
    return false;
  }
  tempPath_ = name.data();
  // Marks the save in progress, so that RemoveStaleTemporaries leaves this file alone.
  (void)::flock(fd_, LOCK_EX | LOCK_NB);
  // Should these fail, the file is still written; only its permission bits or owner differ from the old
  // file's. The owner is kept where the user may (root, or a group the user belongs to).
  (void)::fchmod(fd_, mode);
  if (exists_ && (owner_ != ::geteuid() || group_ != ::getegid())) {
    if (::fchown(fd_, owner_, group_) != 0) (void)::fchown(fd_, static_cast<uid_t>(-1), group_);
    (void)::fchmod(fd_, mode);  // a change of owner clears the set-id bits
  }
  failed_ = false;
  return true;
}

bool FileReplacer::Write(const uint8_t* data, std::size_t size) {
  if (fd_ < 0 || failed_) return false;
  while (size > 0) {
    const ssize_t n = ::write(fd_, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      error_ = errno;
      failed_ = true;
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

bool FileReplacer::Commit() {
  if (fd_ < 0 || failed_) {
    Discard();
    return false;
  }
  bool ok = ::fsync(fd_) == 0;
  if (ok && linked_) {
    // A file with several hard links is written in place, so that every link keeps seeing it; the complete
    // temporary copy stays until the copy is done.
    ok = CopyInPlace(fd_, target_);
    if (!ok) error_ = errno;
    Discard();
    if (!ok) {
      failed_ = true;
      return false;
    }
    committed_ = true;
    return true;
  }
  if (!ok) error_ = errno;
  if (::close(fd_) != 0 && ok) {
    error_ = errno;
    ok = false;
  }
  fd_ = -1;
  if (ok && std::rename(tempPath_.c_str(), target_.c_str()) != 0) {
    error_ = errno;
    ok = false;
  }
  if (!ok) {
    failed_ = true;
    Discard();
    return false;
  }
  tempPath_.clear();
  committed_ = true;
  fs::path folder = fs::path(target_).parent_path();
  SyncFolder(folder.empty() ? std::string(".") : folder.string());
  return true;
}

}  // namespace qm
