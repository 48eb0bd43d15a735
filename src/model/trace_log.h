// The trace log: an optional plain-text record of what the program did, one entry a line, no time stamps.
//
// There is one log for the whole program. The application opens it at start-up when the "DebugFile"
// preference is on (after checking whether the previous run ended normally) and closes it at shutdown;
// every other piece of the program only appends entries, and an entry is dropped while the log is closed.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace qm {

class TraceLog {
 public:
  TraceLog() = default;
  ~TraceLog();
  TraceLog(const TraceLog&) = delete;
  TraceLog& operator=(const TraceLog&) = delete;

  // Opens `path` for writing, emptying it. Returns false (and stays closed) when it cannot be opened.
  bool Open(const std::string& path);
  void Close();
  bool IsOpen() const { return file_ != nullptr && !held_; }
  // While held, entries are dropped as if the log were closed (work on a scratch copy of the schedule,
  // whose trial changes never happened to the user's document, holds it). Returns the previous state.
  bool Hold(bool held) {
    const bool was = held_;
    held_ = held;
    return was;
  }

  // Appends `text` and a line break when the log is open; does nothing otherwise.
  void Line(std::string_view text);
  // Appends `text` without a line break (an entry written in pieces ends with Line()).
  void Piece(std::string_view text);

 private:
  std::FILE* file_ = nullptr;
  bool held_ = false;
};

// The program's one trace log.
TraceLog& Trace();

// Shorthand for Trace().Line(text).
inline void TraceLine(std::string_view text) {
  Trace().Line(text);
}

}  // namespace qm
