#include "files/file_replace.h"

#include <fcntl.h>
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

}  // namespace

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
  std::error_code ec;
  target_ = path_;
  if (fs::is_symlink(path_, ec)) {
    const fs::path resolved = fs::weakly_canonical(path_, ec);
    if (!ec) target_ = resolved.string();
  }

  struct stat st {};
  mode_t mode = NewFileMode();
  if (::stat(target_.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return false;
    // A file the user may not write is refused, as opening it for writing would be.
    if (::access(target_.c_str(), W_OK) != 0) return false;
    mode = st.st_mode & 07777;
  }

  const fs::path target(target_);
  fs::path folder = target.parent_path();
  if (folder.empty()) folder = ".";
  std::string hidden = ".";
  hidden.append(target.filename().string()).append(".XXXXXX");
  std::string pattern = (folder / hidden).string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  fd_ = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd_ < 0) return false;
  tempPath_ = name.data();
  // Should this fail, the file is still written; only its permission bits differ from the old file's.
  (void)::fchmod(fd_, mode);
  failed_ = false;
  return true;
}

bool FileReplacer::Write(const uint8_t* data, std::size_t size) {
  if (fd_ < 0 || failed_) return false;
  while (size > 0) {
    const ssize_t n = ::write(fd_, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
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
  ok = ::close(fd_) == 0 && ok;
  fd_ = -1;
  if (ok) ok = std::rename(tempPath_.c_str(), target_.c_str()) == 0;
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
