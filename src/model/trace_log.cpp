#include "model/trace_log.h"

namespace qm {

TraceLog::~TraceLog() {
  Close();
}

bool TraceLog::Open(const std::string& path) {
  Close();
  file_ = std::fopen(path.c_str(), "wb");
  return file_ != nullptr;
}

void TraceLog::Close() {
  if (file_ != nullptr) {
    std::fclose(file_);
    file_ = nullptr;
  }
}

void TraceLog::Line(std::string_view text) {
  if (!IsOpen()) return;
  Piece(text);
  std::fputc('\n', file_);
  // Flushed at every entry: the log is read after a crash, when nothing buffered would survive.
  std::fflush(file_);
}

void TraceLog::Piece(std::string_view text) {
  if (!IsOpen()) return;
  std::fwrite(text.data(), 1, text.size(), file_);
}

TraceLog& Trace() {
  static TraceLog log;
  return log;
}

}  // namespace qm
