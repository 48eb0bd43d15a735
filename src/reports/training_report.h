// The training report: a comma-separated file for the training department listing every line-indoc and
// line-check pairing assignment of the month, with the total credit of each kind.
#pragma once

#include <string>

#include "model/schedule.h"
#include "model/ui.h"

namespace qm {

// The file's content, lines ended by a line feed.
std::string TrainingReportText(const Schedule& doc);

// Writes the report to `path` (whole or not at all). Failures show "Cant create file for Exporting Data",
// "Cannot Save CSV File to specified disk. Disk may be full" or "Can't Save CSV File!" (caption "File
// Error", stop icon) and return false. Success shows nothing.
bool WriteTrainingReport(const Schedule& doc, const std::string& path, Ui& ui);

}  // namespace qm
