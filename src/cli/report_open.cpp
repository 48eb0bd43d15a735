/*
 * Opens a schedule for reports and, when blocks are needed, rebuilds them in memory, but only for
 * a schedule built before.
 */
#include "report_open.h"

#include <filesystem>
#include <system_error>

#include "build_command.h"

namespace qm::cli {

bool OpenForReport(Context& ctx, Ui& ui, const std::string& path, bool needsBlocks, OpenedSchedule& opened) {
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
  // If the path cannot be made absolute, the name as given is used.
  if (!OpenScheduleFile(ctx, ui, ec ? path : absolute.lexically_normal().string(), opened)) return false;
  if (!needsBlocks) return true;
  if (!opened.load.wasBuilt) {
    Fail(ctx, path + ": the blocks of this schedule were never built; run `build " + path + "` first");
    return false;
  }
  return BuildForReading(ctx, ui, opened);
}

}  // namespace qm::cli
