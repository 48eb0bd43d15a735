#include "engine_command.h"

#include <ostream>

#include "files/schedule_file.h"

namespace qm::cli {

bool OpenForEngine(Context& ctx, Ui& ui, const std::string& path, OpenedSchedule& opened) {
  return OpenScheduleFile(ctx, ui, path, opened);
}

bool SaveFromEngine(Context& ctx, Ui& ui, OpenedSchedule& opened, const std::string& outPath) {
  return SaveScheduleFile(ctx, ui, opened, outPath);
}

void ReportResult(Context& ctx, int result, std::string_view text) {
  ctx.out << result;
  if (!text.empty()) ctx.out << " " << text;
  ctx.out << "\n";
  if (result > 0) Fail(ctx, text.empty() ? std::string_view("refused") : text);
}

}  // namespace qm::cli
