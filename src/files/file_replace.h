// Writing a whole file so that a failure or a crash in the middle leaves the previous file as it was.
//
// The new contents go to a temporary file in the target's folder (a hidden name beginning with "." and the
// target's name). Once every byte is written and synced to the disk, the temporary file is renamed over
// the target in one step, and the folder is synced so the rename itself survives a power cut. Until that
// rename the target is untouched; a process that is killed part way leaves the old file and, at worst, a
// stale hidden temporary file beside it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace qm {

class FileReplacer {
 public:
  // Nothing is touched until Open().
  explicit FileReplacer(std::string path);
  // Removes the temporary file unless Commit() succeeded.
  ~FileReplacer();
  FileReplacer(const FileReplacer&) = delete;
  FileReplacer& operator=(const FileReplacer&) = delete;

  // Creates the temporary file. False when the target exists but may not be written (a read-only file,
  // also for root), the target is a folder, or the folder does not exist or may not be written. A symbolic
  // link is followed: the file it points to is replaced, the link stays. Stale temporary files of the
  // target left by a killed save are removed first.
  bool Open();
  // Appends bytes to the temporary file. False (and the replacer is failed) on a short write.
  bool Write(const uint8_t* data, std::size_t size);
  // Syncs and closes the temporary file and renames it over the target. The new file keeps the old one's
  // permission bits and, where the user may, its owner and group (a new file gets the usual ones for the
  // user's umask). A target with several hard links is instead overwritten in place from the complete
  // temporary copy, so the links stay one file. False when anything fails; the target is then unchanged
  // (short of a failure in the middle of an in-place copy) and the temporary file removed.
  bool Commit();

  // The system's error number of the last failure (0 when none is known).
  int Error() const { return error_; }

 private:
  void Discard();

  std::string path_;
  std::string target_;
  std::string tempPath_;
  int fd_ = -1;
  int error_ = 0;
  bool failed_ = false;
  bool committed_ = false;
  bool exists_ = false;
  bool linked_ = false;
  unsigned owner_ = 0;
  unsigned group_ = 0;
};

// Removes the hidden temporary files (".NAME.XXXXXX") that a killed save of `path` left beside it: those
// owned by the user and not held by a save in progress. Saving and opening a schedule call it.
void RemoveStaleTemporaries(const std::string& path);

}  // namespace qm
