// The whole schedule document as JSON, for `dump` and for scripts and tests that compare documents.
//
// One object whose keys are the field names: the month calendar and the document fields at the top level,
// "pairings" (entries 0..lastPairIndex, every TPair field including the per-day arrays), "employees" (rows
// 0..employeeCount-1, every TPilot field including the computed ones), "absences" (the definitions in use)
// and "undo" (the undo list's text as the file stores it). Texts are the stored bytes read as Latin-1.
#pragma once

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "files/schedule_file.h"
#include "model/schedule.h"

namespace qm::cli {

// Latin-1 bytes as UTF-8 text (every byte is the character of the same number).
std::string Latin1ToUtf8(std::string_view bytes);
// UTF-8 text as Latin-1 bytes, one per character; nothing when the text is not well-formed UTF-8 or holds
// a character Latin-1 has not (above U+00FF).
std::optional<std::string> Utf8ToLatin1(std::string_view text);
// Text for the terminal that may come from the schedule (Latin-1) or from the command line and the file
// system (UTF-8), as the Ui port's messages mix them: well-formed UTF-8 stays as it is, anything else is
// read as Latin-1.
std::string TerminalText(std::string_view text);

// Each record's fields are listed once, in one table per record (and one for the document and one for the
// file's facts); the JSON values below and the streamed dump are both made from those tables.

// The document as one JSON value.
nlohmann::json ScheduleToJson(const Schedule& doc);

// The file's own facts from a load, dumped under "file": path, kind, version, damaged, and the built state
// and window flags the file was saved with.
nlohmann::json LoadResultToJson(const std::string& path, const LoadResult& load);

// The named fields of an employee record, as the dump writes them (std::invalid_argument for a name that
// is not a field).
nlohmann::json EmployeeFieldsToJson(const TPilot& employee, std::initializer_list<std::string_view> keys);

// What `dump` prints: ScheduleToJson(doc) with "file" = LoadResultToJson(path, load), printed with one
// space of indentation per level and ended by a line feed, exactly as that value's dump(1) prints it
// (keys in byte order, one array element per line). It is written as a stream, record by record, without
// building the document as a JSON value, so that a full month takes little memory; a test keeps its bytes
// those of the JSON value.
void WriteScheduleJson(std::ostream& out, const Schedule& doc, const std::string& path,
                       const LoadResult& load);

// The text of a file kind: "schedule", "viewer pre-build", "viewer pre-schedule", "viewer final".
std::string_view KindName(ScheduleFileKind kind);

}  // namespace qm::cli
