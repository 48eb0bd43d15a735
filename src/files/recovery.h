// Recovery after a run that did not end normally: when the schedule the last run had open has an automatic
// ".BAK" copy newer than the file itself, the copy holds work the file lacks, and the person is offered to
// open it. Both files stay as they are; the recovered document belongs to the schedule file and is marked
// modified, so that saving it is the person's choice.
#pragma once

#include <optional>
#include <string>

#include "model/schedule.h"
#include "model/ui.h"

namespace qm {

// Whether the lock file of `schedulePath` was left by a copy of the desktop program on this host that is
// no longer running (a run that did not end normally while the schedule was open).
bool LeftLockedByEndedRun(const std::string& schedulePath, std::string_view program);

// The ".BAK" copy of `schedulePath` to offer after a run that did not end normally (`previousRunFailed`,
// from the trace log's check, or the schedule's lock left behind by that run): the copy, when it exists and
// was written after the schedule file (or the schedule file is gone). Nothing otherwise.
std::optional<std::string> RecoveryCopy(const std::string& schedulePath, bool previousRunFailed,
                                        std::string_view program);

inline constexpr std::string_view kRecoveryCaption = "Quillmarshal";

// "Quillmarshal did not end normally while PATH was open. Its automatic copy BAK is newer than the
// file.\nOpen the copy? (Both files are kept.)"
std::string RecoveryQuestion(const std::string& schedulePath, const std::string& copyPath);

}  // namespace qm
